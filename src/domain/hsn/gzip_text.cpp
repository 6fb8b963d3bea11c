// gzip decompression through zlib's file interface.
#include "domain/hsn/gzip_text.h"

#include <zlib.h>

#include <memory>

namespace morvane {
namespace {

struct GzCloser {
  void operator()(gzFile file) const { gzclose_r(file); }
};
using GzHandle = std::unique_ptr<std::remove_pointer_t<gzFile>, GzCloser>;

}  // namespace

std::string readGzipFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw AssetReadError(std::string("asset not found: ") + path.string());
  }
  GzHandle file(gzopen(path.c_str(), "rb"));
  if (!file) throw AssetReadError(std::string("cannot open asset: ") + path.string());
  gzbuffer(file.get(), 1 << 17);
  std::string out;
  std::string chunk(1 << 17, '\0');
  while (true) {
    const int n = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
    if (n < 0) {
      int code = 0;
      const char* message = gzerror(file.get(), &code);
      throw AssetReadError(std::string("damaged asset ") + path.string() + ": " +
                           (message ? message : ""));
    }
    if (n == 0) break;
    out.append(chunk.data(), static_cast<std::size_t>(n));
  }
  // A stream cut short reads as a clean end of file in some zlib versions; the error state
  // tells the two apart.
  int code = Z_OK;
  gzerror(file.get(), &code);
  if (code != Z_OK && code != Z_STREAM_END) {
    throw AssetReadError(std::string("damaged asset: ") + path.string());
  }
  return out;
}

std::string readGzipBytes(std::string_view bytes) {
  z_stream stream{};
  // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw AssetReadError("cannot start gzip");
  struct End {
    z_stream* s;
    ~End() { inflateEnd(s); }
  } end{&stream};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  std::string chunk(1 << 17, '\0');
  int code = Z_OK;
  while (code != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    code = inflate(&stream, Z_NO_FLUSH);
    if (code != Z_OK && code != Z_STREAM_END) {
      throw AssetReadError(std::string("damaged gzip data: ") + (stream.msg ? stream.msg : ""));
    }
    out.append(chunk.data(), chunk.size() - stream.avail_out);
    // No progress with input left over, or the input ended before the stream did.
    if (code == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      throw AssetReadError("gzip data cut short");
    }
  }
  return out;
}

}  // namespace morvane
