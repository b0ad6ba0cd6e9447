#include "formatter/render/ps_buffer.h"

#include "common/fixed_decimal.h"

namespace zan {

PsBuffer::PsBuffer(std::FILE* out)
    : out_(out), bytes_(std::make_unique_for_overwrite<char[]>(capacity)) {}

void PsBuffer::put_int(int value) {
  if (capacity - used_ < 12) flush();
  used_ = static_cast<std::size_t>(write_int(bytes_.get() + used_, value) - bytes_.get());
}

void PsBuffer::put_fixed2(double value) {
  if (capacity - used_ < fixed_decimal_room) flush();
  used_ = static_cast<std::size_t>(write_fixed(bytes_.get() + used_, value, 2) - bytes_.get());
}

void PsBuffer::put_escaped(std::string_view text) {
  for (char c : text) put_escaped(c);
}

void PsBuffer::flush() {
  if (used_ > 0) std::fwrite(bytes_.get(), 1, used_, out_);
  used_ = 0;
}

void PsBuffer::put_long(std::string_view text) {
  flush();
  if (text.size() >= capacity) {
    std::fwrite(text.data(), 1, text.size(), out_);
    return;
  }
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
