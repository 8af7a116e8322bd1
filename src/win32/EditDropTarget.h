#pragma once
// What a native EDIT control lacks: it takes text dropped onto it. A drop of Unicode text goes
// through the field's paste path (first line only, no key filter, the change handler through the
// event boundary); a disabled field refuses every drop. The field owns this object, so the
// reference count only answers COM and never deletes it.

#include <ole2.h>
#include <windows.h>

#include <string>

namespace win32ui {

class Win32Edit;

class EditDropTarget final : public IDropTarget {
 public:
  explicit EditDropTarget(Win32Edit& edit) : edit_(edit) {}
  EditDropTarget(const EditDropTarget&) = delete;
  EditDropTarget& operator=(const EditDropTarget&) = delete;
  virtual ~EditDropTarget() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                 DWORD* effect) override;

 private:
  // The effect offered back: a copy where the source allows it, nothing where the field refuses.
  DWORD Effect(DWORD allowed) const;
  // Puts the caret at the screen point, unless the point falls inside the selection, which the
  // dropped text then replaces.
  void PlaceCaret(POINTL point) const;

  Win32Edit& edit_;
  ULONG references_ = 1;
  bool acceptable_ = false;  // the dragged data holds Unicode text
};

// Whether the data object offers Unicode text in global memory.
bool HoldsUnicodeText(IDataObject* data);
// The Unicode text the data object holds, up to its terminating null; empty when it holds none.
std::u16string UnicodeTextOf(IDataObject* data);

}  // namespace win32ui
