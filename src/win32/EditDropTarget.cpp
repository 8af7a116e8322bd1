/*
 * Lets OLE drop text into an edit field. DragEnter asks the data object whether it offers Unicode
 * text and keeps the answer in acceptable_, which DragOver reuses through Effect without asking
 * again; DragLeave and Drop clear it. Drop asks once more, places the caret and only then hands
 * the text to the field.
 */
#include "win32/EditDropTarget.h"

#include <cwchar>

#include "win32/GlobalLock.h"
#include "win32/WideText.h"
#include "win32/Win32Edit.h"

namespace win32ui {

namespace {

FORMATETC UnicodeTextFormat() {
  return FORMATETC{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// Releases a storage medium obtained from IDataObject::GetData.
class StorageMedium {
 public:
  StorageMedium() = default;
  StorageMedium(const StorageMedium&) = delete;
  StorageMedium& operator=(const StorageMedium&) = delete;
  ~StorageMedium() {
    if (filled_) {
      ReleaseStgMedium(&medium_);
    }
  }
  // Meant for one call per object: a second success would overwrite a medium that has not been
  // released.
  bool Fill(IDataObject* data) {
    FORMATETC format = UnicodeTextFormat();
    filled_ = SUCCEEDED(data->GetData(&format, &medium_));
    return filled_;
  }
  const STGMEDIUM& Get() const { return medium_; }

 private:
  STGMEDIUM medium_{};
  bool filled_ = false;
};

}  // namespace

bool HoldsUnicodeText(IDataObject* data) {
  if (data == nullptr) {
    return false;
  }
  FORMATETC format = UnicodeTextFormat();
  return data->QueryGetData(&format) == S_OK;
}

std::u16string UnicodeTextOf(IDataObject* data) {
  StorageMedium medium;
  // hGlobal shares a union with the other kinds of medium, so it may be read only once tymed says
  // the data is global memory.
  if (data == nullptr || !medium.Fill(data) || medium.Get().tymed != TYMED_HGLOBAL) {
    return {};
  }
  const HGLOBAL memory = medium.Get().hGlobal;
  // Declared after medium, so it is destroyed first: the block is unlocked before it is released.
  const GlobalLockScope lock(memory);
  const auto* text = static_cast<const wchar_t*>(lock.Data());
  if (text == nullptr) {
    return {};
  }
  // A source that forgot the terminating null must not make us read past its memory.
  const std::size_t capacity = GlobalSize(memory) / sizeof(wchar_t);
  // A 12-byte block has room for 6 characters: "Hello" and its null give 5, six letters without a
  // null give 6.
  return FromWide(std::wstring_view(text, wcsnlen(text, capacity)));
}

HRESULT EditDropTarget::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG EditDropTarget::AddRef() {
  return ++references_;
}

ULONG EditDropTarget::Release() {
  // The count stops at 1, the reference it starts with, so a surplus Release cannot wrap it
  // around.
  return references_ > 1 ? --references_ : 1;
}

DWORD EditDropTarget::Effect(DWORD allowed) const {
  if (!acceptable_ || !edit_.Enabled()) {
    return DROPEFFECT_NONE;
  }
  // A source allowing copy and move gets a copy and so keeps its text; one allowing only a move
  // gets the move; one allowing only a link gets 0, which is DROPEFFECT_NONE.
  if ((allowed & DROPEFFECT_COPY) != 0) {
    return DROPEFFECT_COPY;
  }
  return allowed & DROPEFFECT_MOVE;
}

HRESULT EditDropTarget::DragEnter(IDataObject* data, DWORD /*keys*/, POINTL /*point*/,
                                  DWORD* effect) {
  if (effect == nullptr) {
    return E_INVALIDARG;
  }
  acceptable_ = HoldsUnicodeText(data);
  *effect = Effect(*effect);
  return S_OK;
}

HRESULT EditDropTarget::DragOver(DWORD /*keys*/, POINTL /*point*/, DWORD* effect) {
  if (effect == nullptr) {
    return E_INVALIDARG;
  }
  *effect = Effect(*effect);
  return S_OK;
}

HRESULT EditDropTarget::DragLeave() {
  acceptable_ = false;
  return S_OK;
}

HRESULT EditDropTarget::Drop(IDataObject* data, DWORD /*keys*/, POINTL point, DWORD* effect) {
  if (effect == nullptr) {
    return E_INVALIDARG;
  }
  acceptable_ = HoldsUnicodeText(data);
  *effect = Effect(*effect);
  // Cleared only after Effect has read it, and before the early return, so no drag leaves its
  // answer behind.
  acceptable_ = false;
  if (*effect == DROPEFFECT_NONE) {
    return S_OK;
  }
  PlaceCaret(point);
  edit_.PasteText(UnicodeTextOf(data));
  return S_OK;
}

void EditDropTarget::PlaceCaret(POINTL point) const {
  const HWND window = edit_.Handle();
  POINT client{point.x, point.y};
  ScreenToClient(window, &client);
  const std::size_t at = edit_.PositionAt(client);
  const auto [start, end] = edit_.Selection();
  // Both ends count as inside: with 2 to 5 selected, a drop at 5 keeps the selection and one at 6
  // moves the caret.
  if (start != end && at >= start && at <= end) {
    return;
  }
  SendMessageW(window, EM_SETSEL, at, static_cast<LPARAM>(at));
}

}  // namespace win32ui
