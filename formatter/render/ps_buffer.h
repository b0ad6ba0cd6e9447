// A buffer of PostScript text that the writer owns: pieces appended without a call to the
// stream, handed to it in large writes. Each block's repeated numbers are formatted once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_decimal.h"
#include "common/report.h"
#include "formatter/render/ps_text.h"

namespace zan {

// While a buffer lives it holds its stream: ps_write's text for that stream is appended to it,
// so that the whole document goes out in one order. A stream with a descriptor is written past
// its own buffer, in pieces that end on a multiple of the chunk in the file (no byte copied
// twice, whole page-cache pages). Past its first chunk, a document is written by one
// background thread while the next chunk is formatted: the same bytes in the same order, the
// kernel's copy beside the formatting. The stream's position (ftell) is right again once the
// buffer is destroyed. A buffer made while another holds the same stream takes it over until it
// ends.
class PsBuffer {
 public:
  explicit PsBuffer(std::FILE* out);
  ~PsBuffer();
  PsBuffer(const PsBuffer&) = delete;
  PsBuffer& operator=(const PsBuffer&) = delete;

  void put(std::string_view text) {
    if (text.size() > capacity_ - used_) {
      put_long(text);
      return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) bytes_[used_ + i] = text[i];
    used_ += text.size();
  }
  void put(char c) {
    if (used_ == capacity_) make_room(1);
    bytes_[used_++] = c;
  }
  // "%d" and "%.2f" of value.
  void put_int(int value);
  void put_fixed2(double value);
  // The text with a backslash before every "(", ")" and "\", for a PostScript string.
  void put_escaped(std::string_view text);
  void put_escaped(char c) {
    if (needs_ps_escape(c)) put('\\');
    put(c);
  }
  // Room for at least length bytes (at most slack), written in place and ended with commit.
  char* reserve(std::size_t length) {
    if (capacity_ - used_ < length) make_room(length);
    return bytes_ + used_;
  }
  void commit(char* end) { used_ = static_cast<std::size_t>(end - bytes_); }
  // The end of the room reserve gave: a cell loop keeps its cursor and this end in registers,
  // and commits only before it reserves again.
  const char* room_end() const { return bytes_ + capacity_; }
  // Hands everything appended so far to the stream and waits until it is written: needed only
  // before the stream is written other than through ps_write.
  void flush();

  std::FILE* stream() const { return out_; }

  // The buffer that holds out, or null.
  static PsBuffer* holding(std::FILE* out) {
    return held_ != nullptr && held_->out_ == out ? held_ : nullptr;
  }

  // The file's pieces end on multiples of this: the page cache takes whole large pages, and
  // the buffer stays in the processor's nearest caches between writes.
  static constexpr std::size_t write_chunk = 64 * 1024;
  // The chunk of the background writer: few hand-overs.
  static constexpr std::size_t background_chunk = 256 * 1024;
  // Room beyond a chunk: the most that one reserve asks for, and a ps_write piece.
  static constexpr std::size_t slack = 2 * 1024;

 private:
  class BackgroundWriter;

  void put_long(std::string_view text);
  // Writes the leading bytes up to a chunk's end in the file, keeping the rest, so that length
  // more bytes fit.
  void make_room(std::size_t length);
  void write_out(const char* data, std::size_t size);
  // Hands the buffer's first head bytes to the background writer and goes on in a free buffer
  // with the rest; false when the writer failed (then nothing is handed over).
  bool hand_over(std::size_t head);
  // Waits for the background writer to write everything and ends it; after a failed write the
  // rest goes through the stream, which keeps the failure.
  void stop_background();

  static inline PsBuffer* held_ = nullptr;

  std::FILE* out_;
  PsBuffer* outer_;          // the buffer that held the stream before, or null
  int descriptor_ = -1;      // written directly when not -1
  long long offset_ = 0;     // the file offset of the next byte written
  bool wrote_direct_ = false;
  std::unique_ptr<char[]> own_;  // the buffer while no background writer runs
  char* bytes_;
  std::size_t capacity_ = write_chunk + slack;
  std::size_t chunk_ = write_chunk;
  std::size_t used_ = 0;
  std::unique_ptr<BackgroundWriter> background_;
};

// A short text kept in Room bytes and copied with one fixed-size move: the piece of a template
// that one number makes, with the blank or the words that follow it.
template <std::size_t Room>
struct TextSlot {
  static constexpr std::size_t room = Room;
  char text[Room] = {};
  std::uint8_t length = 0;

  // False, keeping only the first Room bytes, when value is longer.
  bool assign(std::string_view value) {
    length = static_cast<std::uint8_t>(value.size() < Room ? value.size() : Room);
    for (std::size_t i = 0; i < length; ++i) text[i] = value[i];
    return value.size() <= Room;
  }
  // Copies all Room bytes to out (which has room for them) and returns the end of the text.
  char* copy_to(char* out) const {
    __builtin_memcpy(out, text, Room);
    return out + length;
  }
};

// The slot of a number with the words before and after it, as "F" 3 "\n " or ") " 162 " ".
// Words too long for a number to fit beside them in the slot leave it empty.
template <std::size_t Room>
TextSlot<Room> int_slot(std::string_view before, int value, std::string_view after) {
  constexpr std::size_t int_room = 11;  // "-2147483648"
  TextSlot<Room> slot;
  char text[Room + int_room];
  if (before.size() + after.size() > Room) return slot;
  char* end = std::copy(before.begin(), before.end(), text);
  end = write_int(end, value);
  end = std::copy(after.begin(), after.end(), end);
  slot.assign(std::string_view(text, static_cast<std::size_t>(end - text)));
  return slot;
}

// Copies the slots one after another to out (room for all of them) and returns the end. Every
// length is read before the first byte is written, so the copies do not wait on each other.
template <typename... Slots>
char* copy_slots(char* out, const Slots&... slots) {
  const std::size_t lengths[] = {static_cast<std::size_t>(slots.length)...};
  std::size_t offset = 0;
  std::size_t i = 0;
  ((__builtin_memcpy(out + offset, slots.text, Slots::room), offset += lengths[i++]), ...);
  return out + offset;
}

// Room for any cell coordinate: an int plus a single-precision shift is below 1e39, so 39
// digits, sign, point, two decimals and the few bytes after them.
constexpr std::size_t wide_slot_room = 48;

// Numbers formatted once and used many times: texts stored one after another, read by index.
class NumberTexts {
 public:
  void clear() {
    arena_.clear();
    ends_.clear();
  }
  void add_int(int value);
  void add_fixed2(double value);
  void add(std::string_view text) {
    arena_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(arena_.size()));
  }
  std::string_view operator[](std::size_t index) const {
    const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(arena_).substr(start, ends_[index] - start);
  }
  std::size_t size() const { return ends_.size(); }

 private:
  std::string arena_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace zan
