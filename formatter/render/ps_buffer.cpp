#include "formatter/render/ps_buffer.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "common/fixed_decimal.h"

namespace zan {

PsBuffer::PsBuffer(std::FILE* out)
    : out_(out), outer_(held_), bytes_(std::make_unique_for_overwrite<char[]>(capacity)) {
  if (outer_ != nullptr && outer_->out_ == out_) outer_->flush();
  // What the stream holds goes first; from here on the buffer writes to the descriptor.
  const int descriptor = fileno(out_);
  if (descriptor >= 0 && std::fflush(out_) == 0) {
    descriptor_ = descriptor;
    const off_t position = lseek(descriptor_, 0, SEEK_CUR);
    offset_ = position >= 0 ? position : 0;
  }
  held_ = this;
}

PsBuffer::~PsBuffer() {
  flush();
  held_ = outer_;
  if (!wrote_direct_) return;
  // The stream counts its position from what passed through it: tell it where the file is.
  const off_t position = lseek(descriptor_, 0, SEEK_CUR);
  if (position >= 0) fseeko(out_, position, SEEK_SET);
}

void PsBuffer::put_int(int value) {
  if (capacity - used_ < 12) make_room(12);
  used_ = static_cast<std::size_t>(write_int(bytes_.get() + used_, value) - bytes_.get());
}

void PsBuffer::put_fixed2(double value) {
  if (capacity - used_ < fixed_decimal_room) make_room(fixed_decimal_room);
  used_ = static_cast<std::size_t>(write_fixed(bytes_.get() + used_, value, 2) - bytes_.get());
}

void PsBuffer::put_escaped(std::string_view text) {
  for (char c : text) put_escaped(c);
}

void PsBuffer::flush() {
  if (used_ > 0) write_out(bytes_.get(), used_);
  used_ = 0;
}

void PsBuffer::make_room(std::size_t length) {
  const auto past_chunk = static_cast<std::size_t>((offset_ + static_cast<long long>(used_)) %
                                                   static_cast<long long>(write_chunk));
  const std::size_t head = used_ > past_chunk ? used_ - past_chunk : 0;
  if (head == 0 || capacity - past_chunk < length) {
    flush();
    return;
  }
  write_out(bytes_.get(), head);
  std::memmove(bytes_.get(), bytes_.get() + head, past_chunk);
  used_ = past_chunk;
}

void PsBuffer::write_out(const char* data, std::size_t size) {
  offset_ += static_cast<long long>(size);
  if (descriptor_ < 0) {
    std::fwrite(data, 1, size, out_);
    return;
  }
  wrote_direct_ = true;
  while (size > 0) {
    const ssize_t written = write(descriptor_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // The stream meets the same failure and keeps it for the check at the document's end.
      std::fwrite(data, 1, size, out_);
      return;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void PsBuffer::put_long(std::string_view text) {
  if (text.size() > slack) {
    flush();
    write_out(text.data(), text.size());
    return;
  }
  make_room(text.size());
  put(text);
}

void NumberTexts::add_int(int value) {
  char text[12];
  add(std::string_view(text, static_cast<std::size_t>(write_int(text, value) - text)));
}

void NumberTexts::add_fixed2(double value) {
  char text[fixed_decimal_room];
  add(std::string_view(text, static_cast<std::size_t>(write_fixed(text, value, 2) - text)));
}

}  // namespace zan
