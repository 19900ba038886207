// The OpenGL texture readers' shared file opening and its failure box.
#include "platform/image/image_decoders.h"
#include "platform/image/rgba_image.h"
#include "platform/window/message_box.h"
#include "platform/fs/path.h"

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
