/*
 * Offers one fixed text through IDataObject, in a single format: CF_UNICODETEXT in global memory.
 * A receiver asks QueryGetData whether the format fits, and GetData applies the same check before
 * it copies the text into a new block. An object built with holdsText false refuses every format.
 * The remaining operations report that they are not implemented or not supported.
 */
#pragma once
// A drag source's data for the field tests.

#include <windows.h>

#include <ole2.h>

#include <cstring>
#include <string>
#include <utility>

namespace win32_test {

// What a drag source hands over: Unicode text in global memory, or nothing the field can take.
class TextDataObject final : public IDataObject {
 public:
  TextDataObject(std::u16string text, bool holdsText)
      : text_(std::move(text)), holdsText_(holdsText) {}
  TextDataObject(const TextDataObject&) = delete;
  TextDataObject& operator=(const TextDataObject&) = delete;
  virtual ~TextDataObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *object = static_cast<IDataObject*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The count is fixed and Release deletes nothing: whoever creates the object owns it and must
  // keep it alive until the last receiver is done with it.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) {
      return DV_E_FORMATETC;
    }
    // The terminating null is copied too, since the format is null-terminated text: "12" takes (2
    // + 1) * 2 = 6 bytes.
    const std::size_t bytes = (text_.size() + 1) * sizeof(char16_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* target = GlobalLock(memory);
    std::memcpy(target, text_.c_str(), bytes);
    GlobalUnlock(memory);
    *medium = STGMEDIUM{};
    // The cleared medium has no pUnkForRelease, which makes the receiver the owner of the block.
    // Each call therefore allocates a new one.
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    // tymed is a set of bits, so a request that accepts global memory among other media is
    // granted.
    const bool text =
        holdsText_ && format->cfFormat == CF_UNICODETEXT && (format->tymed & TYMED_HGLOBAL) != 0;
    return text ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    // The interface requires ptd to be null even when the call is not implemented.
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  std::u16string text_;
  bool holdsText_;
};

}  // namespace win32_test
