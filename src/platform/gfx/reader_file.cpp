// The OpenGL texture readers' shared file opening and its failure box.
#include "platform/gfx/image_decoders.h"
#include "platform/gfx/rgba_image.h"
#include "platform/message_box.h"
#include "platform/path.h"

namespace platform::gfx {

ReaderFile OpenReaderFile(const char* path) {
  std::string why;
  ReaderFile file(OpenFile(path, "rb", &why), std::fclose);
  if (!file) {
    LogImageRefusal(path, why);
    MessageBox("FILE_LOAD_ERROR", "ERROR!!", MB_OK);
  }
  return file;
}

}  // namespace platform::gfx
