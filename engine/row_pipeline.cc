// The row pipeline: a decoder thread inflates the PNG's image data (or, for rows that libpng
// corrects for gamma, has libpng decode them) into a ring of row blocks, and the caller's thread
// unfilters the rows, makes of them what the library's load and steps would, and encodes them
// with libjpeg-turbo. The encoder is set up as the library's JPEG writer sets itself up for the
// image the library would hand it, and writes the same markers in the same order, taken from the
// library's own header-only load of the file with the pipeline's metadata steps applied to it.
#include "engine/row_pipeline.h"

#include <FreeImage.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// After the standard headers: jpeglib.h uses size_t and FILE without including their headers.
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "engine/colour_profile.h"
#include "engine/depth.h"
#include "engine/high_dynamic_range.h"
#include "engine/image.h"
#include "engine/image_library.h"
#include "engine/load_image.h"
#include "engine/metadata.h"
#include "engine/output_colour.h"
#include "engine/png_check.h"
#include "platform/files.h"

namespace quill {
namespace {

// Rows a block holds: two MCU rows of the tallest sampling, so that the encoder works through a
// whole block at a time.
constexpr uint32_t kRowsPerBlock = 16;
// Blocks in the ring: enough that neither thread waits for the other's odd slow block.
constexpr uint64_t kBlocks = 8;

// The library's JPEG writer: marker limits and identifying strings.
constexpr size_t kMaxMarkerBytes = 65533;
constexpr size_t kMaxIccBytesInMarker = 65519;
constexpr size_t kIccHeaderBytes = 14;
constexpr size_t kMaxXmpExifBytesInMarker = 65504;
constexpr unsigned char kIccSignature[12] = {'I', 'C', 'C', '_', 'P', 'R',
                                             'O', 'F', 'I', 'L', 'E', 0};
constexpr char kXmpSignature[] = "http://ns.adobe.com/xap/1.0/";  // written with its NUL
constexpr unsigned char kExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};
// The library decodes a PNG that states its gamma for a display of this gamma.
constexpr double kScreenGamma = 2.2;

// How the PNG's rows become the JPEG's: what the library's load and steps make of each pixel.
enum class RowConversion {
  kNone,             // 8-bit RGB or grey, written as they are
  kPalette,          // palette indices to the colours of the library's palette
  kOverWhite,        // 8-bit RGBA flattened onto white
  kGreyOverWhite,    // 8-bit grey and alpha, widened to RGB and flattened onto white
  kRgb16,            // each 16-bit sample to its nearest 8-bit value
  kRgbaOverWhite16,  // the same, then flattened onto white
  kGreyOverWhite16,  // the same for grey and alpha, widened to RGB
  kGrey16,           // 16-bit grey to the high byte of each sample
};

// What the file is and how it is written: the PNG as the decoder reads it, the JPEG rows as the
// encoder takes them.
struct Plan {
  uint32_t width = 0;
  uint32_t height = 0;
  int png_colour_type = 0;
  int png_bit_depth = 0;
  size_t pixel_bytes = 0;  // of the PNG's rows
  int components = 0;      // of the JPEG: 1 grey, 3 colour
  RowConversion conversion = RowConversion::kNone;
  // The library's palette of a palette image, as red, green and blue.
  std::array<std::array<unsigned char, 3>, 256> palette{};
  // Whether the ring carries the rows as the file stores them, each behind its filter byte, for
  // the encoder to unfilter; otherwise libpng decodes them whole.
  bool filtered = false;
  // Bytes of a PNG row, and of a JPEG row.
  size_t row_bytes() const { return size_t{width} * pixel_bytes; }
  size_t jpeg_row_bytes() const { return size_t{width} * static_cast<size_t>(components); }
  // Bytes of a row in the ring.
  size_t stride() const { return row_bytes() + (filtered ? 1 : 0); }
};

// The ring of row blocks. The decoder fills blocks in order and the encoder empties them in the
// same order; each waits only when the ring is full or empty. Either side can give up, which
// wakes the other.
class RowRing {
 public:
  explicit RowRing(size_t block_bytes)
      : block_bytes_(block_bytes), storage_(block_bytes * kBlocks) {}

  // The decoder's next block to fill, once one is free; null when the encoder has stopped.
  unsigned char* BlockToFill() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return encoder_stopped_ || filled_ - encoded_ < kBlocks; });
    if (encoder_stopped_) return nullptr;
    return storage_.data() + (filled_ % kBlocks) * block_bytes_;
  }
  void BlockFilled() {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      ++filled_;
    }
    changed_.notify_all();
  }
  // The decoder has ended, having read the whole file (`whole`) or not.
  void DecoderEnded(bool whole) {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      decoder_ended_ = true;
      decoder_whole_ = whole;
    }
    changed_.notify_all();
  }

  // The encoder's next filled block, once there is one; null when the decoder ended without it.
  unsigned char* BlockToEncode() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return decoder_ended_ || filled_ > encoded_; });
    if (filled_ == encoded_) return nullptr;
    return storage_.data() + (encoded_ % kBlocks) * block_bytes_;
  }
  void BlockEncoded() {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      ++encoded_;
    }
    changed_.notify_all();
  }
  // The encoder takes no more blocks.
  void EncoderStopped() {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      encoder_stopped_ = true;
    }
    changed_.notify_all();
  }
  // Whether the decoder read the whole file; waits for its end.
  bool DecoderReadWholeFile() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return decoder_ended_; });
    return decoder_whole_;
  }

 private:
  const size_t block_bytes_;
  std::vector<unsigned char> storage_;
  std::mutex lock_;
  std::condition_variable changed_;
  uint64_t filled_ = 0;
  uint64_t encoded_ = 0;
  bool decoder_ended_ = false;
  bool decoder_whole_ = false;
  bool encoder_stopped_ = false;
};

// ---------------------------------------------------------------------------------------------
// Unfiltering

// The Paeth predictor: of left, up and upper left, the one nearest to left + up - upper left,
// ties going to left, then up. Written without branches: in a photograph the choice is a coin
// toss, which a branch pays for.
inline int Paeth(int a, int b, int c) {
  const int up = b - c;    // p - a
  const int left = a - c;  // p - b
  const int pa = std::abs(up);
  const int pb = std::abs(left);
  const int pc = std::abs(up + left);
  const int nearest = pb <= pc ? b : c;
  return (pa <= pb) & (pa <= pc) ? a : nearest;
}

// Every filter works on each byte of a pixel (a lane) apart from the others, so the two threads
// share the unfiltering of a row: the decoder takes the first lanes of each pixel and the
// encoder the rest, which balances inflating against encoding.
constexpr size_t DecoderLanes(size_t pixel) { return pixel >= 3 ? pixel / 3 : pixel == 2 ? 1 : 0; }

// Undoes a row's filter in place for `count` lanes from `first`: `row` is the filter byte and
// `length` bytes, `previous` the row above (unfiltered in those lanes; zeros above the first
// row). The lanes' left and upper left neighbours are held in registers, so that each lane's
// chain of additions does not wait for memory. False for a filter that does not exist.
template <size_t pixel, size_t first, size_t count>
bool UnfilterLanes(unsigned char* row, const unsigned char* previous, size_t length) {
  const unsigned char filter = row[0];
  if (filter > 4) return false;
  if constexpr (count > 0) {
    unsigned char* x = row + 1 + first;
    const unsigned char* up = previous + first;
    int left[count] = {};
    int upper_left[count] = {};
    // One loop a filter, each over the pixels with the lanes unrolled inside.
    const auto each = [&](auto&& undo) {
      for (size_t i = 0; i + pixel <= length; i += pixel) {
        for (size_t k = 0; k < count; ++k) {
          const int b = up[i + k];
          left[k] = (x[i + k] + undo(left[k], b, upper_left[k])) & 0xFF;
          x[i + k] = static_cast<unsigned char>(left[k]);
          upper_left[k] = b;
        }
      }
    };
    switch (filter) {
      case 1:
        each([](int a, int, int) { return a; });
        break;
      case 2:
        for (size_t i = 0; i + pixel <= length; i += pixel) {
          for (size_t k = 0; k < count; ++k) {
            x[i + k] = static_cast<unsigned char>(x[i + k] + up[i + k]);
          }
        }
        break;
      case 3:
        each([](int a, int b, int) { return (a + b) >> 1; });
        break;
      case 4:
        each([](int a, int b, int c) { return Paeth(a, b, c); });
        break;
      default:
        break;
    }
  }
  return true;
}

// The decoder's lanes of a row (`decoder` true) or the encoder's.
template <size_t pixel>
bool UnfilterPart(unsigned char* row, const unsigned char* previous, size_t length, bool decoder) {
  constexpr size_t split = DecoderLanes(pixel);
  return decoder ? UnfilterLanes<pixel, 0, split>(row, previous, length)
                 : UnfilterLanes<pixel, split, pixel - split>(row, previous, length);
}

bool UnfilterRow(unsigned char* row, const unsigned char* previous, const Plan& plan,
                 bool decoder) {
  switch (plan.pixel_bytes) {
    case 1:
      return UnfilterPart<1>(row, previous, plan.row_bytes(), decoder);
    case 2:
      return UnfilterPart<2>(row, previous, plan.row_bytes(), decoder);
    case 3:
      return UnfilterPart<3>(row, previous, plan.row_bytes(), decoder);
    case 4:
      return UnfilterPart<4>(row, previous, plan.row_bytes(), decoder);
    case 6:
      return UnfilterPart<6>(row, previous, plan.row_bytes(), decoder);
    case 8:
      return UnfilterPart<8>(row, previous, plan.row_bytes(), decoder);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Decoding

// The file read in order through a window of it.
class SequentialReader {
 public:
  static constexpr size_t kWindow = 256 * 1024;

  explicit SequentialReader(const std::string& path) : file_(path) {}
  bool is_open() const { return file_.is_open(); }

  // Up to `most` of the next bytes, at least one unless the file has ended.
  std::pair<const unsigned char*, size_t> Next(size_t most) {
    if (start_ == end_) {
      at_ += end_;
      start_ = 0;
      end_ = file_.ReadAt(at_, window_.data(), window_.size());
      if (end_ == 0) return {nullptr, 0};
    }
    const size_t take = std::min(most, end_ - start_);
    const auto* bytes = reinterpret_cast<const unsigned char*>(window_.data()) + start_;
    start_ += take;
    return {bytes, take};
  }
  // The next `count` bytes into `out`; false at the end of the file.
  bool Read(unsigned char* out, size_t count) {
    while (count > 0) {
      const auto [bytes, got] = Next(count);
      if (got == 0) return false;
      std::memcpy(out, bytes, got);
      out += got;
      count -= got;
    }
    return true;
  }

 private:
  platform::FileReader file_;
  std::vector<char> window_ = std::vector<char>(kWindow);
  uint64_t at_ = 0;  // the file offset of the window's first byte
  size_t start_ = 0;
  size_t end_ = 0;
};

// The decoder thread's state. libpng reports errors by a jump back to DecodeRows, so everything
// that must be released lives here, never in a frame the jump leaves.
struct Decoder {
  // `ring` may be null for a decoder that only reads the header.
  Decoder(const std::string& path, const Plan& plan, RowRing* ring)
      : in(path), plan(plan), ring(ring) {}
  ~Decoder() {
    if (png != nullptr) png_destroy_read_struct(&png, &info, nullptr);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  SequentialReader in;
  const Plan plan;
  RowRing* ring;
  png_structp png = nullptr;
  png_infop info = nullptr;
};

[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, size_t count) {
  Decoder& d = *static_cast<Decoder*>(png_get_io_ptr(png));
  if (!d.in.Read(out, count)) png_error(png, "read error");
}

// Reads the file into the ring, with the library's settings of the decoder. False when the file
// turns out other than planned or libpng finds it damaged anywhere up to its end.
bool DecodeRows(Decoder& d) {
  // Nothing with a destructor lives in this frame: libpng's errors jump back here.
  if (setjmp(png_jmpbuf(d.png)) != 0) return false;
  png_set_read_fn(d.png, &d, PngRead);
  png_read_info(d.png, d.info);
  if (png_get_image_width(d.png, d.info) != d.plan.width ||
      png_get_image_height(d.png, d.info) != d.plan.height ||
      png_get_color_type(d.png, d.info) != d.plan.png_colour_type ||
      png_get_bit_depth(d.png, d.info) != d.plan.png_bit_depth ||
      png_get_interlace_type(d.png, d.info) != PNG_INTERLACE_NONE) {
    return false;
  }
  // The library corrects a file that states its gamma, as here.
  if (png_get_valid(d.png, d.info, PNG_INFO_gAMA) != 0) {
    double gamma = 0;
    if (png_get_gAMA(d.png, d.info, &gamma) != 0) png_set_gamma(d.png, kScreenGamma, gamma);
  }
  png_read_update_info(d.png, d.info);
  if (png_get_rowbytes(d.png, d.info) != d.plan.row_bytes()) return false;
  // The library reads the image data with minor errors forgiven, as here.
  png_set_benign_errors(d.png, 1);
  for (uint32_t y = 0; y < d.plan.height; y += kRowsPerBlock) {
    unsigned char* block = d.ring->BlockToFill();
    if (block == nullptr) return false;
    const uint32_t rows = std::min(kRowsPerBlock, d.plan.height - y);
    for (uint32_t i = 0; i < rows; ++i) png_read_row(d.png, block + i * d.plan.stride(), nullptr);
    d.ring->BlockFilled();
  }
  // The library reads on to the end of the file, where a damaged chunk fails the file.
  png_read_end(d.png, d.info);
  return true;
}

// A chunk's header: its length and type.
struct ChunkHeader {
  uint32_t length = 0;
  unsigned char type[4] = {};
  bool Is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
};

bool ReadChunkHeader(SequentialReader& in, ChunkHeader& chunk) {
  unsigned char bytes[8];
  if (!in.Read(bytes, sizeof bytes)) return false;
  chunk.length = PngNumber(bytes);
  std::memcpy(chunk.type, bytes + 4, 4);
  return chunk.length <= 0x7FFFFFFFu;
}

// Reads the rest of a chunk whose header has been read, checking its check sum.
bool SkipCheckedChunk(SequentialReader& in, const ChunkHeader& chunk) {
  uLong crc = crc32(0, chunk.type, 4);
  for (uint32_t left = chunk.length; left > 0;) {
    const auto [bytes, got] = in.Next(left);
    if (got == 0) return false;
    crc = crc32(crc, bytes, static_cast<uInt>(got));
    left -= static_cast<uint32_t>(got);
  }
  unsigned char stored[4];
  return in.Read(stored, sizeof stored) && PngNumber(stored) == crc;
}

// The inflating decoder's state, released by its destructor.
struct Inflater {
  Inflater(const std::string& path, const Plan& plan, RowRing& ring)
      : in(path), plan(plan), ring(ring) {}
  ~Inflater() {
    if (started) inflateEnd(&stream);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  SequentialReader in;
  const Plan plan;
  RowRing& ring;
  z_stream stream{};
  bool started = false;
  // The last row of the block before, in the ring, unfiltered in the decoder's lanes; zeros
  // above the image.
  std::vector<unsigned char> zeros = std::vector<unsigned char>(plan.row_bytes());
  const unsigned char* above = zeros.data();
};

// Unfilters the decoder's lanes of a whole block and hands it to the encoder.
bool PublishBlock(Inflater& d, unsigned char* block, size_t rows) {
  for (size_t i = 0; i < rows; ++i) {
    unsigned char* row = block + i * d.plan.stride();
    if (!UnfilterRow(row, d.above, d.plan, /*decoder=*/true)) return false;
    d.above = row + 1;
  }
  d.ring.BlockFilled();
  return true;
}

// Inflates the image data into the ring as filtered rows. Only a file that every decoder reads
// alike passes: every image data chunk whole with a right check sum, one compressed stream that
// ends with the last row, after it only the end or an Exif or time chunk with a right check sum.
// Anything else (a damaged or odd file) fails, and the library's own decoder decides about it.
// The chunks before the image data were read by the library's header load already.
bool InflateRows(Inflater& d) {
  unsigned char signature[8];
  if (!d.in.is_open() || !d.in.Read(signature, sizeof signature)) return false;
  ChunkHeader chunk;
  do {
    if (!ReadChunkHeader(d.in, chunk)) return false;
    if (chunk.Is("IDAT")) break;
    if (chunk.Is("IEND")) return false;
    for (uint32_t left = chunk.length + 4; left > 0;) {
      const uint32_t got = static_cast<uint32_t>(d.in.Next(left).second);
      if (got == 0) return false;
      left -= got;
    }
  } while (true);

  if (inflateInit(&d.stream) != Z_OK) return false;
  d.started = true;
  const size_t block_bytes = d.plan.stride() * kRowsPerBlock;
  const size_t total = d.plan.stride() * d.plan.height;
  size_t produced = 0;
  unsigned char* block = nullptr;
  size_t block_rows = 0;
  bool ended = false;  // the compressed stream
  while (chunk.Is("IDAT")) {
    if (ended && chunk.length > 0) return false;  // data after the stream's end
    uLong crc = crc32(0, chunk.type, 4);
    for (uint32_t left = chunk.length; left > 0;) {
      const auto [bytes, got] = d.in.Next(left);
      if (got == 0) return false;
      left -= static_cast<uint32_t>(got);
      crc = crc32(crc, bytes, static_cast<uInt>(got));
      d.stream.next_in = const_cast<Bytef*>(bytes);
      d.stream.avail_in = static_cast<uInt>(got);
      while (d.stream.avail_in > 0) {
        if (ended) return false;
        if (block == nullptr) {
          if (produced == total) return false;  // more pixels than the image holds
          block = d.ring.BlockToFill();
          if (block == nullptr) return false;
          const size_t bytes = std::min(block_bytes, total - produced);
          block_rows = bytes / d.plan.stride();
          d.stream.next_out = block;
          d.stream.avail_out = static_cast<uInt>(bytes);
        }
        const uInt room = d.stream.avail_out;
        const int status = inflate(&d.stream, Z_NO_FLUSH);
        produced += room - d.stream.avail_out;
        if (status == Z_STREAM_END) {
          ended = true;
        } else if (status != Z_OK) {
          return false;
        }
        if (d.stream.avail_out == 0) {
          if (!PublishBlock(d, block, block_rows)) return false;
          block = nullptr;
        }
      }
    }
    unsigned char stored[4];
    if (!d.in.Read(stored, sizeof stored) || PngNumber(stored) != crc) return false;
    if (!ReadChunkHeader(d.in, chunk)) return false;
  }
  if (!ended || produced != total || block != nullptr) return false;
  for (;;) {
    if (chunk.Is("IEND")) return chunk.length == 0 && SkipCheckedChunk(d.in, chunk);
    if (!(chunk.Is("tIME") || chunk.Is("eXIf")) || !SkipCheckedChunk(d.in, chunk)) return false;
    if (!ReadChunkHeader(d.in, chunk)) return false;
  }
}

// The decoder thread.
void Decode(const std::string& path, const Plan& plan, RowRing& ring) {
  bool whole = false;
  if (plan.filtered) {
    Inflater d(path, plan, ring);
    whole = InflateRows(d);
  } else {
    Decoder d(path, plan, &ring);
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (d.png != nullptr) d.info = png_create_info_struct(d.png);
    whole = d.in.is_open() && d.info != nullptr && DecodeRows(d);
  }
  ring.DecoderEnded(whole);
}

// ---------------------------------------------------------------------------------------------
// Converting

// A channel of `alpha` over white, as the library composites: (a * c + (255 - a) * 255) >> 8,
// with the ends exact.
inline unsigned char OverWhite(unsigned colour, unsigned alpha) {
  if (alpha == 0) return 255;
  if (alpha == 255) return static_cast<unsigned char>(colour);
  return static_cast<unsigned char>((alpha * colour + (255 - alpha) * 255) >> 8);
}

// The nearest 8-bit value of a big-endian 16-bit sample.
inline unsigned Narrow(const unsigned char* sample) {
  return EightBitSample(static_cast<uint16_t>(sample[0] << 8 | sample[1]));
}

// One PNG row into the JPEG row `out`, as the library's load and steps make it.
void ConvertRow(const unsigned char* in, unsigned char* out, const Plan& plan) {
  const uint32_t width = plan.width;
  switch (plan.conversion) {
    case RowConversion::kNone:
      return;
    case RowConversion::kPalette:
      for (uint32_t x = 0; x < width; ++x, out += 3) {
        std::memcpy(out, plan.palette[in[x]].data(), 3);
      }
      return;
    case RowConversion::kOverWhite:
      for (uint32_t x = 0; x < width; ++x, in += 4, out += 3) {
        for (int c = 0; c < 3; ++c) out[c] = OverWhite(in[c], in[3]);
      }
      return;
    case RowConversion::kGreyOverWhite:
      for (uint32_t x = 0; x < width; ++x, in += 2, out += 3) {
        out[0] = out[1] = out[2] = OverWhite(in[0], in[1]);
      }
      return;
    case RowConversion::kRgb16:
      for (uint32_t x = 0; x < width; ++x, in += 6, out += 3) {
        for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>(Narrow(in + 2 * c));
      }
      return;
    case RowConversion::kRgbaOverWhite16:
      for (uint32_t x = 0; x < width; ++x, in += 8, out += 3) {
        const unsigned alpha = Narrow(in + 6);
        for (int c = 0; c < 3; ++c) out[c] = OverWhite(Narrow(in + 2 * c), alpha);
      }
      return;
    case RowConversion::kGreyOverWhite16:
      for (uint32_t x = 0; x < width; ++x, in += 4, out += 3) {
        out[0] = out[1] = out[2] = OverWhite(Narrow(in), Narrow(in + 2));
      }
      return;
    case RowConversion::kGrey16:
      for (uint32_t x = 0; x < width; ++x, in += 2) out[x] = in[0];
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// Encoding

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void JpegMessage(j_common_ptr) {}

// libjpeg's output into the library's memory file, as the library's writer fills it.
struct MemoryDestination {
  static constexpr size_t kBufferBytes = 64 * 1024;
  jpeg_destination_mgr manager;
  FIMEMORY* memory = nullptr;
  std::vector<JOCTET> buffer = std::vector<JOCTET>(kBufferBytes);
};

MemoryDestination& DestinationOf(j_compress_ptr jpeg) {
  return *reinterpret_cast<MemoryDestination*>(jpeg->dest);
}

void InitDestination(j_compress_ptr jpeg) {
  MemoryDestination& d = DestinationOf(jpeg);
  d.manager.next_output_byte = d.buffer.data();
  d.manager.free_in_buffer = d.buffer.size();
}

void Flush(j_compress_ptr jpeg, size_t count) {
  MemoryDestination& d = DestinationOf(jpeg);
  if (count > 0 &&
      FreeImage_WriteMemory(d.buffer.data(), 1, static_cast<unsigned>(count), d.memory) != count) {
    jpeg->err->msg_code = JERR_FILE_WRITE;
    (*jpeg->err->error_exit)(reinterpret_cast<j_common_ptr>(jpeg));
  }
}

boolean EmptyOutputBuffer(j_compress_ptr jpeg) {
  MemoryDestination& d = DestinationOf(jpeg);
  Flush(jpeg, d.buffer.size());
  InitDestination(jpeg);
  return TRUE;
}

void TermDestination(j_compress_ptr jpeg) {
  MemoryDestination& d = DestinationOf(jpeg);
  Flush(jpeg, d.buffer.size() - d.manager.free_in_buffer);
}

// The encoder's state, released by its destructor on every way out (libjpeg's errors jump back
// to EncodeRows, whose frame holds nothing to release).
struct Encoder {
  Encoder() {
    destination.manager.init_destination = InitDestination;
    destination.manager.empty_output_buffer = EmptyOutputBuffer;
    destination.manager.term_destination = TermDestination;
  }
  ~Encoder() {
    if (created) jpeg_destroy_compress(&jpeg);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  jpeg_compress_struct jpeg{};
  JpegError error{};
  bool created = false;
  MemoryDestination destination;
  std::vector<JOCTET> marker = std::vector<JOCTET>(kMaxMarkerBytes);
  // The last row unfiltered, above the next block's first; zeros above the image.
  std::vector<unsigned char> previous;
  // The JPEG's rows of a block, when they differ from the PNG's.
  std::vector<unsigned char> converted;
};

// The markers of the library's writer, from the image the library would save: the comment, the
// colour profile, the XMP packet and the Exif block, in that order, each cut where the writer
// cuts it.
void WriteMarkers(Encoder& e, FIBITMAP* dib) {
  j_compress_ptr jpeg = &e.jpeg;
  JOCTET* marker = e.marker.data();

  FITAG* tag = nullptr;
  FreeImage_GetMetadata(FIMD_COMMENTS, dib, "Comment", &tag);
  if (tag != nullptr) {
    if (const auto* text = static_cast<const char*>(FreeImage_GetTagValue(tag))) {
      const size_t length = std::strlen(text);
      for (size_t i = 0; i < length; i += kMaxMarkerBytes) {
        jpeg_write_marker(jpeg, JPEG_COM, reinterpret_cast<const JOCTET*>(text) + i,
                          static_cast<unsigned>(std::min(length - i, kMaxMarkerBytes)));
      }
    }
  }

  const FIICCPROFILE* profile = FreeImage_GetICCProfile(dib);
  if (profile->size != 0 && profile->data != nullptr) {
    const auto size = static_cast<size_t>(profile->size);
    std::memcpy(marker, kIccSignature, sizeof kIccSignature);
    for (size_t i = 0; i < size; i += kMaxIccBytesInMarker) {
      const size_t length = std::min(size - i, kMaxIccBytesInMarker);
      // The sequence number, and a count that the writer takes as size / chunk + 1.
      marker[12] = static_cast<JOCTET>(i / kMaxIccBytesInMarker + 1);
      marker[13] = static_cast<JOCTET>(size / kMaxIccBytesInMarker + 1);
      std::memcpy(marker + kIccHeaderBytes, static_cast<const char*>(profile->data) + i, length);
      jpeg_write_marker(jpeg, JPEG_APP0 + 2, marker,
                        static_cast<unsigned>(length + kIccHeaderBytes));
    }
  }

  tag = nullptr;
  FreeImage_GetMetadata(FIMD_XMP, dib, "XMLPacket", &tag);
  if (tag != nullptr) {
    if (const auto* value = static_cast<const JOCTET*>(FreeImage_GetTagValue(tag))) {
      const size_t header = sizeof kXmpSignature;
      const size_t size = FreeImage_GetTagLength(tag);
      std::memcpy(marker, kXmpSignature, header);
      for (size_t i = 0; i < size; i += kMaxXmpExifBytesInMarker) {
        const size_t length = std::min(size - i, kMaxXmpExifBytesInMarker);
        std::memcpy(marker + header, value + i, length);
        jpeg_write_marker(jpeg, JPEG_APP0 + 1, marker, static_cast<unsigned>(length + header));
      }
    }
  }

  tag = nullptr;
  FreeImage_GetMetadata(FIMD_EXIF_RAW, dib, "ExifRaw", &tag);
  if (tag != nullptr) {
    const auto* value = static_cast<const JOCTET*>(FreeImage_GetTagValue(tag));
    const size_t size = FreeImage_GetTagLength(tag);
    // The writer writes only a block that starts as an Exif block should.
    if (value != nullptr && size >= sizeof kExifSignature &&
        std::memcmp(value, kExifSignature, sizeof kExifSignature) == 0) {
      for (size_t i = 0; i < size; i += kMaxXmpExifBytesInMarker) {
        const size_t length = std::min(size - i, kMaxXmpExifBytesInMarker);
        jpeg_write_marker(jpeg, JPEG_APP0 + 1, value + i, static_cast<unsigned>(length));
      }
    }
  }
}

// The quality the library's writer takes from its flags.
int QualityOf(int flags) {
  if ((flags & JPEG_QUALITYBAD) == JPEG_QUALITYBAD) return 10;
  if ((flags & JPEG_QUALITYAVERAGE) == JPEG_QUALITYAVERAGE) return 25;
  if ((flags & JPEG_QUALITYNORMAL) == JPEG_QUALITYNORMAL) return 50;
  if ((flags & JPEG_QUALITYGOOD) == JPEG_QUALITYGOOD) return 75;
  if ((flags & JPEG_QUALITYSUPERB) == JPEG_QUALITYSUPERB) return 100;
  return (flags & 0x7F) == 0 ? 75 : flags & 0x7F;
}

// Sets the encoder up as the library's writer sets itself up for `dib` and `flags`.
void SetUp(j_compress_ptr jpeg, FIBITMAP* dib, int flags, const Plan& plan) {
  jpeg->image_width = plan.width;
  jpeg->image_height = plan.height;
  jpeg->input_components = plan.components;
  jpeg->in_color_space = plan.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(jpeg);
  if ((flags & JPEG_PROGRESSIVE) == JPEG_PROGRESSIVE) jpeg_simple_progression(jpeg);
  if ((flags & JPEG_OPTIMIZE) == JPEG_OPTIMIZE) jpeg->optimize_coding = TRUE;
  jpeg->X_density = static_cast<UINT16>(0.5 + 0.0254 * FreeImage_GetDotsPerMeterX(dib));
  jpeg->Y_density = static_cast<UINT16>(0.5 + 0.0254 * FreeImage_GetDotsPerMeterY(dib));
  jpeg->density_unit = 1;  // dots per inch
  if ((flags & JPEG_BASELINE) == JPEG_BASELINE) {
    jpeg->write_JFIF_header = FALSE;
    jpeg->write_Adobe_marker = FALSE;
  }
  if (jpeg->in_color_space == JCS_RGB) {
    // Luma sampling by the first subsampling flag set, in the writer's order; chroma 1 x 1.
    struct Sampling {
      int flag, h, v;
    };
    static constexpr Sampling kSamplings[] = {{JPEG_SUBSAMPLING_411, 4, 1},
                                              {JPEG_SUBSAMPLING_420, 2, 2},
                                              {JPEG_SUBSAMPLING_422, 2, 1},
                                              {JPEG_SUBSAMPLING_444, 1, 1}};
    for (const Sampling& s : kSamplings) {
      if ((flags & s.flag) != s.flag) continue;
      jpeg->comp_info[0].h_samp_factor = s.h;
      jpeg->comp_info[0].v_samp_factor = s.v;
      for (int c = 1; c < 3; ++c) {
        jpeg->comp_info[c].h_samp_factor = 1;
        jpeg->comp_info[c].v_samp_factor = 1;
      }
      break;
    }
  }
  jpeg_set_quality(jpeg, QualityOf(flags), TRUE);
}

// Encodes the ring's rows into `e`'s memory file. False when the decoder ends early or libjpeg
// fails.
bool EncodeRows(Encoder& e, FIBITMAP* dib, int flags, const Plan& plan, RowRing& ring) {
  // Nothing with a destructor lives in this frame: libjpeg's errors jump back here.
  e.jpeg.err = jpeg_std_error(&e.error.manager);
  e.error.manager.error_exit = JpegErrorExit;
  e.error.manager.output_message = JpegMessage;
  if (setjmp(e.error.jump) != 0) return false;
  jpeg_create_compress(&e.jpeg);
  e.created = true;
  e.jpeg.dest = &e.destination.manager;
  SetUp(&e.jpeg, dib, flags, plan);
  jpeg_start_compress(&e.jpeg, TRUE);
  if ((flags & JPEG_BASELINE) != JPEG_BASELINE) WriteMarkers(e, dib);
  JSAMPROW rows[kRowsPerBlock];
  while (e.jpeg.next_scanline < plan.height) {
    unsigned char* block = ring.BlockToEncode();
    if (block == nullptr) return false;
    const uint32_t count = std::min(kRowsPerBlock, plan.height - e.jpeg.next_scanline);
    for (uint32_t i = 0; i < count; ++i) {
      unsigned char* row = block + i * plan.stride();
      if (plan.filtered) {
        const unsigned char* above = i == 0 ? e.previous.data() : row - plan.stride() + 1;
        if (!UnfilterRow(row, above, plan, /*decoder=*/false)) return false;
        ++row;
      }
      if (plan.filtered && i + 1 == count) std::memcpy(e.previous.data(), row, plan.row_bytes());
      if (plan.conversion != RowConversion::kNone) {
        unsigned char* out = e.converted.data() + i * plan.jpeg_row_bytes();
        ConvertRow(row, out, plan);
        row = out;
      }
      rows[i] = row;
    }
    for (uint32_t done = 0; done < count;) {
      done += jpeg_write_scanlines(&e.jpeg, rows + done, count - done);
    }
    ring.BlockEncoded();
  }
  jpeg_finish_compress(&e.jpeg);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The plan

// What libpng reads before the image data: the header's bit depth, colour type and interlace
// method, and whether the gamma it corrects by differs enough from the display's to change any
// sample.
struct PngHeader {
  int bit_depth = 0;
  int colour_type = 0;
  int interlace = 0;
  bool gamma_corrected = false;
};

bool ReadHeaderOf(Decoder& d, PngHeader& header) {
  // Nothing with a destructor lives in this frame: libpng's errors jump back here.
  if (setjmp(png_jmpbuf(d.png)) != 0) return false;
  png_set_read_fn(d.png, &d, PngRead);
  png_read_info(d.png, d.info);
  header.bit_depth = png_get_bit_depth(d.png, d.info);
  header.colour_type = png_get_color_type(d.png, d.info);
  header.interlace = png_get_interlace_type(d.png, d.info);
  png_fixed_point gamma = 0;
  if (png_get_valid(d.png, d.info, PNG_INFO_gAMA) != 0 &&
      png_get_gAMA_fixed(d.png, d.info, &gamma) != 0) {
    // libpng leaves samples alone when file gamma times display gamma is within 5% of 1; a
    // narrower band here leaves the rounding at its edge to libpng itself.
    const double product = static_cast<double>(gamma) / PNG_FP_1 * kScreenGamma;
    header.gamma_corrected = product < 0.97 || product > 1.03;
  }
  return true;
}

std::optional<PngHeader> ReadPngHeader(const std::string& path) {
  Decoder d(path, Plan{}, nullptr);
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (d.png != nullptr) d.info = png_create_info_struct(d.png);
  PngHeader header;
  if (!d.in.is_open() || d.info == nullptr || !ReadHeaderOf(d, header)) return std::nullopt;
  return header;
}

// The kinds of PNG the pipeline writes: the PNG's colour type and bit depth, what the library
// loads of it (image type and bits per pixel, colour type for standard bitmaps), the depth it is
// written with, and how its rows become the JPEG's.
struct Kind {
  int colour_type;
  int bit_depth;
  FREE_IMAGE_TYPE image_type;
  unsigned bpp;
  FREE_IMAGE_COLOR_TYPE colour;  // checked for standard bitmaps of at most 24 bits
  int32_t output_bit_depth;
  size_t pixel_bytes;
  int components;
  RowConversion conversion;
  // Whether the library makes a new image on the way, which keeps only the colour profile that
  // the pipeline attaches from the check of the file.
  bool new_image;
};

constexpr Kind kKinds[] = {
    {PNG_COLOR_TYPE_RGB, 8, FIT_BITMAP, 24, FIC_RGB, 24, 3, 3, RowConversion::kNone, false},
    {PNG_COLOR_TYPE_GRAY, 8, FIT_BITMAP, 8, FIC_MINISBLACK, 8, 1, 1, RowConversion::kNone, false},
    // A palette that is the grey ramp is written as grey, its indices being the levels.
    {PNG_COLOR_TYPE_PALETTE, 8, FIT_BITMAP, 8, FIC_MINISBLACK, 8, 1, 1, RowConversion::kNone,
     false},
    {PNG_COLOR_TYPE_PALETTE, 8, FIT_BITMAP, 8, FIC_PALETTE, 24, 1, 3, RowConversion::kPalette,
     true},
    {PNG_COLOR_TYPE_RGB_ALPHA, 8, FIT_BITMAP, 32, FIC_RGBALPHA, 24, 4, 3, RowConversion::kOverWhite,
     true},
    {PNG_COLOR_TYPE_GRAY_ALPHA, 8, FIT_BITMAP, 32, FIC_RGBALPHA, 24, 2, 3,
     RowConversion::kGreyOverWhite, true},
    {PNG_COLOR_TYPE_RGB, 16, FIT_RGB16, 48, FIC_RGB, 24, 6, 3, RowConversion::kRgb16, false},
    {PNG_COLOR_TYPE_RGB_ALPHA, 16, FIT_RGBA16, 64, FIC_RGBALPHA, 24, 8, 3,
     RowConversion::kRgbaOverWhite16, true},
    {PNG_COLOR_TYPE_GRAY_ALPHA, 16, FIT_RGBA16, 64, FIC_RGBALPHA, 24, 4, 3,
     RowConversion::kGreyOverWhite16, true},
    {PNG_COLOR_TYPE_GRAY, 16, FIT_UINT16, 16, FIC_MINISBLACK, 8, 2, 1, RowConversion::kGrey16,
     true},
};

// How the file goes through the pipeline, decided from the library's header of it, or nothing
// when its kind is one that the pipeline does not write exactly as the library does (interlaced,
// a colour key or a palette with transparency, fewer than 8 bits a sample and the like).
// `foreign_profile` tells that the header holds a colour profile that the check did not read.
std::optional<Plan> PlanFor(const Image& header, const PngHeader& png, int32_t output_bit_depth,
                            bool foreign_profile) {
  if (png.interlace != PNG_INTERLACE_NONE || FreeImage_GetThumbnail(header.get()) != nullptr ||
      FreeImage_GetMetadataCount(FIMD_IPTC, header.get()) != 0) {
    return std::nullopt;
  }
  const auto matches = [&](const Kind& k) {
    if (k.colour_type != png.colour_type || k.bit_depth != png.bit_depth ||
        k.image_type != header.type() || k.bpp != static_cast<unsigned>(header.bpp()) ||
        k.output_bit_depth != output_bit_depth || (k.new_image && foreign_profile)) {
      return false;
    }
    // The transparency of palettes and grey images, which the library composites itself.
    if (k.bpp <= 24 && k.image_type == FIT_BITMAP) {
      return FreeImage_GetColorType(header.get()) == k.colour &&
             !FreeImage_IsTransparent(header.get());
    }
    return true;
  };
  const Kind* kind = std::find_if(std::begin(kKinds), std::end(kKinds), matches);
  if (kind == std::end(kKinds)) return std::nullopt;
  Plan plan;
  plan.width = static_cast<uint32_t>(header.width());
  plan.height = static_cast<uint32_t>(header.height());
  plan.png_colour_type = png.colour_type;
  plan.png_bit_depth = png.bit_depth;
  plan.pixel_bytes = kind->pixel_bytes;
  plan.components = kind->components;
  plan.conversion = kind->conversion;
  // Rows that libpng would leave as they are stored are inflated here and unfiltered by the
  // encoder, which shares the decoder's work; gamma-corrected rows come whole from libpng. The
  // gamma of a palette image is in its palette, which the library's header holds.
  plan.filtered = !png.gamma_corrected || png.colour_type == PNG_COLOR_TYPE_PALETTE;
  if (kind->conversion == RowConversion::kPalette) {
    const RGBQUAD* palette = FreeImage_GetPalette(header.get());
    for (size_t i = 0; i < plan.palette.size(); ++i) {
      plan.palette[i] = {palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue};
    }
  }
  return plan;
}

}  // namespace

bool IsPlainConversion(const Settings& settings, const JobState& job) {
  return job.output_library_format == FIF_JPEG && settings.do_image_rotation == 0 &&
         settings.do_image_resize == 0 && settings.do_image_flip_horizontal == 0 &&
         settings.do_image_flip_vertical == 0 && settings.do_image_color_correction == 0 &&
         settings.do_image_greyscale == 0 && settings.do_image_threshold == 0 &&
         settings.do_frame == FrameKind::kNone && settings.do_watermark == WatermarkKind::kNone;
}

std::optional<PreparedImage> PrepareImageByRows(const Settings& settings,
                                                const FormatRegistry& formats,
                                                const JobState& job) {
  if (!IsPlainConversion(settings, job)) return std::nullopt;
  InitialiseImageLibrary();
  const std::string& path = job.current_input_path;
  PngCheck check;
  // The header as the library loads it, with the texts, profile and limits of a whole load.
  LoadedImage loaded = LoadCheckedPngHeader(path, check);
  const Image& header = loaded.image;
  // Chunks that the library's load skips, or texts that a header-only load does not see, would
  // make the two reads differ.
  if (!header || !check.dropped.empty() || check.text_after_image_data) return std::nullopt;
  const std::optional<PngHeader> png = ReadPngHeader(path);
  if (!png) return std::nullopt;
  const int32_t output_bit_depth =
      job.automatic_depth != 0
          ? AutomaticDepth(formats, job.conversion_type,
                           AutomaticOutputDepthSource(header, job.conversion_type, settings))
          : job.output_bit_depth;
  const FIICCPROFILE* own_profile = FreeImage_GetICCProfile(header.get());
  const bool foreign_profile =
      loaded.colour_profile.empty() && own_profile->data != nullptr && own_profile->size > 0;
  const std::optional<Plan> plan = PlanFor(header, *png, output_bit_depth, foreign_profile);
  if (!plan) return std::nullopt;

  // The metadata steps of the pipeline, on the header: the image they would see has the same
  // size, type, colours and metadata.
  AttachColourProfile(header, loaded.colour_profile);
  FitColourProfile(header);
  FitMetadata(header, settings, loaded.metadata, job.output_library_format);

  PreparedImage prepared;
  prepared.source_bit_depth = header.bpp();
  prepared.output_bit_depth = output_bit_depth;
  prepared.image_width = header.width();
  prepared.image_height = header.height();

  RowRing ring(plan->stride() * kRowsPerBlock);
  EncodedFile encoded(FreeImage_OpenMemory());
  if (!encoded) return std::nullopt;
  // Everything the encoder needs is allocated before the decoder starts.
  Encoder e;
  e.destination.memory = encoded.get();
  e.previous.assign(plan->row_bytes(), 0);
  if (plan->conversion != RowConversion::kNone) {
    e.converted.resize(plan->jpeg_row_bytes() * kRowsPerBlock);
  }
  std::thread decoder;
  try {
    decoder = std::thread(Decode, std::cref(path), std::cref(*plan), std::ref(ring));
  } catch (const std::system_error&) {
    return std::nullopt;  // no thread to be had: the library's path does the file alone
  }
  // The decoder is stopped and joined on every way out of the encoding.
  struct Joiner {
    RowRing& ring;
    std::thread& thread;
    ~Joiner() {
      ring.EncoderStopped();
      thread.join();
    }
  };
  bool written = false;
  {
    const Joiner joiner{ring, decoder};
    written = EncodeRows(e, header.get(), job.output_save_flags, *plan, ring);
  }
  // The decoder's verdict covers the whole file, the chunks after the image data included.
  if (!written || !ring.DecoderReadWholeFile()) return std::nullopt;
  prepared.encoded = std::move(encoded);
  prepared.result = ConvertResult::kConverted;
  return prepared;
}

}  // namespace quill
