// The owners of COM references and global memory locks: each releases once, however its scope
// ends.

#include <gtest/gtest.h>
#include <unknwn.h>
#include <windows.h>

#include <stdexcept>
#include <utility>

#include "win32/ComPointer.h"
#include "win32/GlobalLock.h"
#include "win32/OwnedHandle.h"

namespace win32_test {
namespace {

// An object that counts its references and never deletes itself.
class Counted final : public IUnknown {
 public:
  Counted() = default;
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  virtual ~Counted() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID /*iid*/, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }

  ULONG references = 0;
};

// What a function returning a COM pointer does: one reference for the caller.
HRESULT Hand(Counted& object, IUnknown** out) {
  object.AddRef();
  *out = &object;
  return S_OK;
}

TEST(ComPointer, ReleasesItsReferenceOnceWhereverItsScopeEnds) {
  Counted first;
  Counted second;
  try {
    win32ui::ComPointer<IUnknown> pointer;
    ASSERT_EQ(Hand(first, pointer.Put()), S_OK);
    EXPECT_EQ(first.references, 1U);
    ASSERT_EQ(Hand(second, pointer.Put()), S_OK);  // the first is given back
    EXPECT_EQ(first.references, 0U);
    win32ui::ComPointer<IUnknown> moved(std::move(pointer));
    EXPECT_FALSE(pointer);  // NOLINT(bugprone-use-after-move): what a move leaves is tested
    EXPECT_EQ(moved.Get(), &second);
    throw std::runtime_error("a handler failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(first.references, 0U);
  EXPECT_EQ(second.references, 0U);
}

TEST(GlobalLockScope, UnlocksWhenAThrowLeavesTheScope) {
  const win32ui::GlobalMemoryHandle memory(GlobalAlloc(GMEM_MOVEABLE, 64));
  ASSERT_TRUE(memory);
  try {
    const win32ui::GlobalLockScope lock(memory.Get());
    ASSERT_NE(lock.Data(), nullptr);
    EXPECT_EQ(GlobalFlags(memory.Get()) & GMEM_LOCKCOUNT, 1U);
    throw std::runtime_error("reading the text failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(GlobalFlags(memory.Get()) & GMEM_LOCKCOUNT, 0U);
}

}  // namespace
}  // namespace win32_test
