// kestrin-form-json [PROGRAM_PATH]: the form definition as JSON on standard output, for the build
// steps that fill static files from it. With a program path, "title" is the application title
// that path gives, as the boxes show it.

#include <cstdio>
#include <string>

#include "controls/FormJson.h"
#include "core/Utf.h"
#include "form/ApplicationTitle.h"

int main(int argc, char** argv) {
  std::string json = controls::FormJson(controls::kForm1);
  if (argc > 1) {
    const std::u16string title = form::ApplicationTitleFromPath(rtl::FromUtf8Lossy(argv[1]));
    json.insert(1, "\"title\": " + controls::JsonString(title) + ",\n ");
  }
  return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
