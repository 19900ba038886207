// MSZIP through zlib's raw inflate. A block either ends its deflate stream (the next one starts
// afresh with the last 32 KiB as its dictionary) or flushes it (the next continues the stream):
// both keep the history that later blocks may refer to.
#include "platform/xfile/x_mszip.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/xfile/x_tokens.h"

namespace platform::gfx {
namespace {

constexpr std::size_t kWindowBytes = 32768;
// Deflate cannot expand a stored byte into more than about 1032 bytes.
constexpr std::size_t kMaxDeflateRatio = 1032;

std::size_t U16(const std::uint8_t* p) { return static_cast<std::size_t>(p[0] | p[1] << 8); }

[[noreturn]] void Fail(std::size_t offset, const std::string& what) {
  throw XFormatError(DescribePosition(XPositionUnit::kByte, kXHeaderBytes + offset) + ": " + what);
}

class RawInflater {
 public:
  RawInflater() {
    if (inflateInit2(&z_, -15) != Z_OK) throw XFormatError("zlib could not start inflating");
  }
  ~RawInflater() { inflateEnd(&z_); }
  RawInflater(const RawInflater&) = delete;
  RawInflater& operator=(const RawInflater&) = delete;

  // Inflates one block's data into exactly out[start, out.size()), the bytes before start being
  // the history; false with a reason otherwise.
  bool Block(const std::uint8_t* in, std::size_t inBytes, std::vector<std::uint8_t>& out, std::size_t start,
             std::string* why) {
    if (ended_ && !Restart(out.data(), start, why)) return false;
    z_.next_in = const_cast<Bytef*>(in);
    z_.avail_in = static_cast<uInt>(inBytes);
    z_.next_out = out.data() + start;
    z_.avail_out = static_cast<uInt>(out.size() - start);
    const int rc = inflate(&z_, Z_SYNC_FLUSH);
    ended_ = rc == Z_STREAM_END;
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      *why = std::string("corrupt deflate data (") + (z_.msg ? z_.msg : "zlib error") + ")";
      return false;
    }
    if (z_.avail_out != 0) *why = "the block inflates to fewer bytes than it declares";
    return z_.avail_out == 0;
  }

 private:
  bool Restart(const std::uint8_t* before, std::size_t size, std::string* why) {
    const std::size_t history = std::min(size, kWindowBytes);
    const bool ok = inflateReset(&z_) == Z_OK &&
                    inflateSetDictionary(&z_, before + size - history, static_cast<uInt>(history)) == Z_OK;
    if (!ok) *why = "zlib could not carry the history into the block";
    return ok;
  }

  z_stream z_{};
  bool ended_ = false;
};

}  // namespace

std::vector<std::uint8_t> InflateMsZip(const std::uint8_t* data, std::size_t size) {
  if (size < 4) Fail(0, "the compressed data ends before its inflated size");
  std::vector<std::uint8_t> out;
  RawInflater inflater;
  for (std::size_t pos = 4; pos < size;) {
    if (size - pos < 6) Fail(pos, "a block header is cut short");
    const std::size_t inflated = U16(data + pos);
    const std::size_t stored = U16(data + pos + 2);
    if (std::memcmp(data + pos + 4, "CK", 2) != 0) Fail(pos, "a block lacks its CK signature");
    if (stored < 2 || stored > size - pos - 4) Fail(pos, "a block's " + std::to_string(stored) + " stored bytes run past the end of the file");
    if (inflated == 0 || inflated > (stored - 2) * kMaxDeflateRatio) {
      Fail(pos, "a block of " + std::to_string(stored - 2) + " bytes declares " + std::to_string(inflated) + " inflated bytes");
    }
    if (inflated > kMaxInflatedXBytes - out.size()) Fail(pos, "the data inflates to more than 64 MiB");
    const std::size_t start = out.size();
    out.resize(start + inflated);
    std::string why;
    if (!inflater.Block(data + pos + 6, stored - 2, out, start, &why)) Fail(pos, why);
    pos += 4 + stored;
  }
  if (out.empty()) Fail(4, "the compressed data holds no block");
  return out;
}

}  // namespace platform::gfx
