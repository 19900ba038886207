// The renderer end of a filter graph: accepts or refuses the source's media type, learns the
// connected type, and receives every frame on the graph's worker thread.
#pragma once
#include "platform/media/media_types.h"

namespace platform::media {

class VideoRenderer {
 public:
  virtual ~VideoRenderer() = default;
  // 0 accepts the type; anything else refuses it and the graph cannot render.
  virtual HRESULT CheckMediaType(const MediaType* type) = 0;
  // The type the graph connected with, before the first sample.
  virtual HRESULT SetMediaType(const MediaType* type) = 0;
  // Worker thread: one frame, at its presentation time.
  virtual HRESULT DoRenderSample(const MediaSample* sample) = 0;
};

}  // namespace platform::media
