// The index-buffer factory.
#include "render/index_buffer.h"

#include "render/device/index_buffer_dx9.h"

// Each call makes a new heap object, which the caller ends with Release.
IndexBuffer* IndexBuffer::CreateBuffer() { return new IndexBufferDX9(); }
