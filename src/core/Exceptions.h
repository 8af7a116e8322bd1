#pragma once
// The run-time library's error classes. Every failure the calculator reports is one of these;
// the message is UTF-16 because the texts the user sees are defined in UTF-16 code units.

#include <cstddef>
#include <exception>
#include <string>
#include <utility>

namespace rtl {

// Where a message quotes the user's input, which a display sets apart from the words around it.
struct QuotedPart {
  std::size_t begin = 0;
  std::size_t length = 0;
};

class Exception : public std::exception {
 public:
  explicit Exception(std::u16string message, QuotedPart quoted = {});
  const std::u16string& Message() const noexcept { return message_; }
  // For the handler that reports the error: the message may quote megabytes of input, and a
  // copy costs a noticeable part of a second. Message() is empty afterwards.
  std::u16string TakeMessage() noexcept { return std::move(message_); }
  const QuotedPart& Quoted() const noexcept { return quoted_; }
  // The class name as the platform reports it ("EConvertError", ...).
  virtual const char* ClassName() const noexcept { return "Exception"; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string message_;
  QuotedPart quoted_;
  std::string utf8_;
};

#define KESTRIN_DECLARE_EXCEPTION(Name, Base)                         \
  class Name : public Base {                                          \
   public:                                                            \
    using Base::Base;                                                 \
    const char* ClassName() const noexcept override { return #Name; } \
  }

KESTRIN_DECLARE_EXCEPTION(EConvertError, Exception);
KESTRIN_DECLARE_EXCEPTION(EMathError, Exception);
KESTRIN_DECLARE_EXCEPTION(EZeroDivide, EMathError);
KESTRIN_DECLARE_EXCEPTION(EInvalidOp, EMathError);
KESTRIN_DECLARE_EXCEPTION(EOverflow, EMathError);
KESTRIN_DECLARE_EXCEPTION(EIntError, Exception);
KESTRIN_DECLARE_EXCEPTION(EIntOverflow, EIntError);
KESTRIN_DECLARE_EXCEPTION(EInvalidOperation, Exception);
KESTRIN_DECLARE_EXCEPTION(EInvalidGridOperation, Exception);
KESTRIN_DECLARE_EXCEPTION(EClipboardException, Exception);
KESTRIN_DECLARE_EXCEPTION(EOutOfResources, Exception);
KESTRIN_DECLARE_EXCEPTION(EResNotFound, Exception);
KESTRIN_DECLARE_EXCEPTION(EStyleEngineException, Exception);

#undef KESTRIN_DECLARE_EXCEPTION

// The fixed messages, shared by whoever raises them.
inline constexpr char16_t kZeroDivideMessage[] = u"Floating point division by zero";
inline constexpr char16_t kInvalidOpMessage[] = u"Invalid floating point operation";
inline constexpr char16_t kOverflowMessage[] = u"Floating point overflow";
inline constexpr char16_t kIntOverflowMessage[] = u"Integer overflow";
inline constexpr char16_t kCannotFocusMessage[] = u"Cannot focus a disabled or invisible window";
inline constexpr char16_t kGridIndexMessage[] = u"Grid index out of range";
inline constexpr char16_t kOutOfResourcesMessage[] = u"Out of system resources";

}  // namespace rtl
