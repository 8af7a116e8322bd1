/*
 * Gives a window's standard accessible object another name by wrapping it. NamedClientObject
 * creates the standard object, hands it to a NamedAccessible and turns that into the message
 * result. The wrapper answers get_accName for the control itself and forwards the other IDispatch
 * and IAccessible calls with their arguments and results unchanged. It owns the standard object
 * and releases it when its own last reference goes.
 */
#include "win32/NamedAccessible.h"

namespace win32ui {

LRESULT NamedClientObject(HWND window, WPARAM wParam, const std::wstring& name) {
  ComPointer<IAccessible> standard;
  if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(standard.Put())))) {
    return 0;
  }
  // Ours with the one reference it is created with; LresultFromObject takes its own.
  ComPointer<IAccessible> named;
  *named.Put() = new NamedAccessible(std::move(standard), name);  // NOLINT: COM counts it
  // On return, named gives up the creating reference. The wrapper then lives on the references
  // LresultFromObject took, or is deleted here if it took none.
  const LRESULT result = LresultFromObject(IID_IAccessible, wParam, named.Get());
  // A failure arrives as a negative error code, which must not be sent on as if it were an object.
  return result < 0 ? 0 : result;
}

HRESULT NamedAccessible::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  // IUnknown and IDispatch must lead back to the wrapper too: a client often receives one of them
  // first and asks it for IAccessible, and the standard object would answer with its own name.
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  // Other interfaces (IEnumVARIANT, IOleWindow, ...) are the standard object's.
  return standard_->QueryInterface(riid, object);
}

// Interlocked, so that references taken and dropped on different threads are not miscounted.
ULONG NamedAccessible::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG NamedAccessible::Release() {
  // The new count is kept in a local because references_ is gone once the object is deleted.
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) {
    delete this;  // NOLINT(cppcoreguidelines-owning-memory): the last COM reference
  }
  return static_cast<ULONG>(left);
}

HRESULT NamedAccessible::GetTypeInfoCount(UINT* count) {
  return standard_->GetTypeInfoCount(count);
}

HRESULT NamedAccessible::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
  return standard_->GetTypeInfo(index, locale, info);
}

// The ids come from the same object that Invoke passes them to, so the two agree.
HRESULT NamedAccessible::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                       DISPID* ids) {
  return standard_->GetIDsOfNames(riid, names, count, locale, ids);
}

HRESULT NamedAccessible::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                VARIANT* result, EXCEPINFO* exception, UINT* argument) {
  return standard_->Invoke(id, riid, locale, flags, params, result, exception, argument);
}

HRESULT NamedAccessible::get_accName(VARIANT child, BSTR* name) {
  if (name == nullptr) {
    return E_POINTER;
  }
  // CHILDID_SELF is 0 and means the control itself; an element inside it, say id 1, keeps its
  // standard name. The type is tested first because lVal holds a number only under VT_I4.
  if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) {
    return standard_->get_accName(child, name);
  }
  *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
  // The caller frees the string. An empty name still allocates an empty string and succeeds, so
  // null here means that memory ran out.
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT NamedAccessible::get_accParent(IDispatch** parent) {
  return standard_->get_accParent(parent);
}

HRESULT NamedAccessible::get_accChildCount(long* count) {
  return standard_->get_accChildCount(count);
}

// A child object is returned as the standard object gives it, without a wrapper of its own.
HRESULT NamedAccessible::get_accChild(VARIANT child, IDispatch** dispatch) {
  return standard_->get_accChild(child, dispatch);
}

HRESULT NamedAccessible::get_accValue(VARIANT child, BSTR* value) {
  return standard_->get_accValue(child, value);
}

HRESULT NamedAccessible::get_accDescription(VARIANT child, BSTR* description) {
  return standard_->get_accDescription(child, description);
}

HRESULT NamedAccessible::get_accRole(VARIANT child, VARIANT* role) {
  return standard_->get_accRole(child, role);
}

HRESULT NamedAccessible::get_accState(VARIANT child, VARIANT* state) {
  return standard_->get_accState(child, state);
}

HRESULT NamedAccessible::get_accHelp(VARIANT child, BSTR* help) {
  return standard_->get_accHelp(child, help);
}

HRESULT NamedAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
  return standard_->get_accHelpTopic(file, child, topic);
}

HRESULT NamedAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  return standard_->get_accKeyboardShortcut(child, shortcut);
}

// When the control itself has the focus, the answer is CHILDID_SELF rather than an object. The
// client then asks this wrapper about it and still gets the name held here.
HRESULT NamedAccessible::get_accFocus(VARIANT* child) {
  return standard_->get_accFocus(child);
}

HRESULT NamedAccessible::get_accSelection(VARIANT* children) {
  return standard_->get_accSelection(children);
}

HRESULT NamedAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  return standard_->get_accDefaultAction(child, action);
}

HRESULT NamedAccessible::accSelect(long flags, VARIANT child) {
  return standard_->accSelect(flags, child);
}

HRESULT NamedAccessible::accLocation(long* left, long* top, long* width, long* height,
                                     VARIANT child) {
  return standard_->accLocation(left, top, width, height, child);
}

HRESULT NamedAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  return standard_->accNavigate(direction, start, end);
}

HRESULT NamedAccessible::accHitTest(long left, long top, VARIANT* child) {
  return standard_->accHitTest(left, top, child);
}

HRESULT NamedAccessible::accDoDefaultAction(VARIANT child) {
  return standard_->accDoDefaultAction(child);
}

// Leaves name_ untouched, so get_accName for the control answers as before, whatever the standard
// object does with the new name.
HRESULT NamedAccessible::put_accName(VARIANT child, BSTR name) {
  return standard_->put_accName(child, name);
}

HRESULT NamedAccessible::put_accValue(VARIANT child, BSTR value) {
  return standard_->put_accValue(child, value);
}

}  // namespace win32ui
