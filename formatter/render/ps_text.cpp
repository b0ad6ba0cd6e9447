#include "formatter/render/ps_text.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "formatter/render/ps_buffer.h"

namespace zan {
namespace {

constexpr std::size_t sink_size = 1024;

// Collects one call's text and hands it to the stream in few fwrite calls.
class Sink {
 public:
  explicit Sink(std::FILE* out) : out_(out) {}
  ~Sink() { flush(); }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  void put(char c) {
    if (used_ == sink_size) flush();
    buffer_[used_++] = c;
  }
  void put(const char* text, std::size_t length) {
    // Most pieces of a template are a few bytes: copied by hand, without a call.
    if (length <= 8 && sink_size - used_ >= length) {
      for (std::size_t i = 0; i < length; ++i) buffer_[used_ + i] = text[i];
      used_ += length;
      return;
    }
    while (length > 0) {
      if (used_ == sink_size) flush();
      const std::size_t part = std::min(length, sink_size - used_);
      std::memcpy(buffer_ + used_, text, part);
      used_ += part;
      text += part;
      length -= part;
    }
  }
  // Room for a short number written in place.
  char* reserve(std::size_t length) {
    if (sink_size - used_ < length) flush();
    return buffer_ + used_;
  }
  void commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

 private:
  void flush() {
    if (used_ == 0) return;
    // A buffer that holds the stream takes the text, keeping the document's order.
    if (PsBuffer* held = PsBuffer::holding(out_)) {
      held->put(std::string_view(buffer_, used_));
    } else {
      std::fwrite(buffer_, 1, used_, out_);
    }
    used_ = 0;
  }
  std::FILE* out_;
  std::size_t used_ = 0;
  char buffer_[sink_size];
};

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of magnitude, written two at a time from the end.
char* format_unsigned(char* buffer, unsigned long long magnitude) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* start = end;
  while (magnitude >= 100) {
    const unsigned pair = static_cast<unsigned>(magnitude % 100) * 2;
    magnitude /= 100;
    *--start = digit_pairs[pair + 1];
    *--start = digit_pairs[pair];
  }
  if (magnitude >= 10) {
    const unsigned pair = static_cast<unsigned>(magnitude) * 2;
    *--start = digit_pairs[pair + 1];
    *--start = digit_pairs[pair];
  } else {
    *--start = static_cast<char>('0' + magnitude);
  }
  while (start != end) *buffer++ = *start++;
  return buffer;
}

char* format_int(char* buffer, int value) {
  if (value < 0) {
    *buffer++ = '-';
    return format_unsigned(buffer, 0ull - static_cast<unsigned long long>(static_cast<long long>(value)));
  }
  return format_unsigned(buffer, static_cast<unsigned long long>(value));
}

// The last few %.2f texts of one call: a path repeats its corners.
class RecentReals {
 public:
  // Copies the text of value to buffer and returns its end, or null when it is not held.
  char* copy(double value, char* buffer) const {
    for (int i = 0; i < count_; ++i) {
      if (values_[i] == value && std::signbit(values_[i]) == std::signbit(value)) {
        for (std::size_t k = 0; k < lengths_[i]; ++k) buffer[k] = texts_[i][k];
        return buffer + lengths_[i];
      }
    }
    return nullptr;
  }
  void remember(double value, const char* text, const char* end) {
    const int slot = next_;
    next_ = (next_ + 1) % slots;
    if (count_ < slots) ++count_;
    values_[slot] = value;
    lengths_[slot] = static_cast<std::size_t>(end - text);
    for (std::size_t k = 0; k < lengths_[slot]; ++k) texts_[slot][k] = text[k];
  }

 private:
  static constexpr int slots = 4;
  int count_ = 0;
  int next_ = 0;
  double values_[slots];  // only the first count_ entries are read
  std::size_t lengths_[slots];
  char texts_[slots][16];
};

// One conversion of a template: "%[flags][width][.precision]conversion".
struct Directive {
  const char* text = nullptr;  // from the '%' on
  std::size_t length = 0;
  bool left = false;         // the '-' flag
  bool other_flags = false;  // '+', ' ', '#' or '0'
  bool width = false;
  int precision = -1;  // -1: none given
  char conversion = '\0';

  // No flag, width or precision changes what the value alone would write.
  bool plain() const { return !left && !other_flags && !width && precision < 0; }
};

// The template parser: hands out the literal text and the directives of a template in order.
class TemplateReader {
 public:
  explicit TemplateReader(const char* format) : at_(format) {}

  // Writes the literal text before the next directive ("%%" as one '%') to sink; returns false
  // at the end of the template, true with the directive filled in otherwise.
  bool next(Sink& sink, Directive& directive) {
    for (;;) {
      const char* literal = at_;
      while (*at_ != '\0' && *at_ != '%') ++at_;
      if (at_ != literal) sink.put(literal, static_cast<std::size_t>(at_ - literal));
      if (*at_ == '\0') return false;
      if (at_[1] != '%') break;
      sink.put('%');
      at_ += 2;
    }
    directive = Directive{};
    directive.text = at_++;
    for (;; ++at_) {
      if (*at_ == '-') {
        directive.left = true;
      } else if (*at_ == '+' || *at_ == ' ' || *at_ == '#' || *at_ == '0') {
        directive.other_flags = true;
      } else {
        break;
      }
    }
    while (*at_ >= '0' && *at_ <= '9') {
      directive.width = true;
      ++at_;
    }
    if (*at_ == '.') {
      ++at_;
      directive.precision = 0;
      while (*at_ >= '0' && *at_ <= '9') directive.precision = directive.precision * 10 + (*at_++ - '0');
    }
    // A template cut off inside a directive ends there.
    if (*at_ == '\0') return false;
    directive.conversion = *at_++;
    directive.length = static_cast<std::size_t>(at_ - directive.text);
    return true;
  }

 private:
  const char* at_;
};

// The one PostScript string escaper: a backslash before every "(", ")" and "\".
void put_escaped(Sink& sink, const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (needs_ps_escape(c)) sink.put('\\');
    sink.put(c);
  }
}

// A conversion the fast paths do not cover, formatted by snprintf from its own directive;
// text arguments are escaped after formatting.
template <typename T>
void put_by_snprintf(Sink& sink, const Directive& directive, T value, bool escape) {
  char directive_text[32];
  if (directive.length >= sizeof directive_text) return;
  std::memcpy(directive_text, directive.text, directive.length);
  directive_text[directive.length] = '\0';
  char small[128];
  const int length = std::snprintf(small, sizeof small, directive_text, value);
  if (length < 0) return;
  const char* text = small;
  std::vector<char> large;
  if (static_cast<std::size_t>(length) >= sizeof small) {
    large.resize(static_cast<std::size_t>(length) + 1);
    std::snprintf(large.data(), large.size(), directive_text, value);
    text = large.data();
  }
  if (escape) {
    put_escaped(sink, text, static_cast<std::size_t>(length));
  } else {
    sink.put(text, static_cast<std::size_t>(length));
  }
}

// The value converter: writes one argument as its directive asks. Integers and "%.2f" reals
// take fast paths; every string and character argument goes through the escaper.
class ValueWriter {
 public:
  explicit ValueWriter(Sink& sink) : sink_(sink) {}

  void put_int(const Directive& directive, int value) {
    // "%-d" without a width writes what "%d" writes.
    if (!directive.other_flags && !directive.width && directive.precision < 0) {
      sink_.commit(format_int(sink_.reserve(16), value));
    } else {
      put_by_snprintf(sink_, directive, value, false);
    }
  }

  void put_char(const Directive& directive, char value) {
    if (directive.plain()) {
      put_escaped(sink_, &value, 1);
    } else {
      put_by_snprintf(sink_, directive, static_cast<int>(value), true);
    }
  }

  void put_string(const Directive& directive, const char* value) {
    if (value == nullptr) value = "";
    if (directive.plain()) {
      put_escaped(sink_, value, std::strlen(value));
    } else {
      put_by_snprintf(sink_, directive, value, true);
    }
  }

  void put_real(const Directive& directive, double value) {
    char* end = nullptr;
    if (!directive.left && !directive.other_flags && !directive.width && directive.precision == 2) {
      char* start = sink_.reserve(16);
      end = recent_.copy(value, start);
      if (end == nullptr) {
        end = format_fixed2(start, value);
        if (end != nullptr) recent_.remember(value, start, end);
      }
    }
    if (end != nullptr) {
      sink_.commit(end);
    } else {
      put_by_snprintf(sink_, directive, value, false);
    }
  }

 private:
  Sink& sink_;
  RecentReals recent_;
};

}  // namespace

char* format_fixed2(char* buffer, double value) {
  // Beyond 1e6 the scaled product may be off by more than the tie margin below.
  if (!(std::fabs(value) < 1e6)) return nullptr;
  const bool negative = std::signbit(value);
  const double scaled = (negative ? -value : value) * 100.0;
  const auto whole = static_cast<unsigned long long>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  // Near a tie the exact binary value decides; printf knows it, the product does not.
  if (std::fabs(fraction - 0.5) < 1e-6) return nullptr;
  const unsigned long long hundredths = whole + (fraction > 0.5 ? 1 : 0);
  if (negative) *buffer++ = '-';
  buffer = format_unsigned(buffer, hundredths / 100);
  const unsigned pair = static_cast<unsigned>(hundredths % 100) * 2;
  buffer[0] = '.';
  buffer[1] = digit_pairs[pair];
  buffer[2] = digit_pairs[pair + 1];
  return buffer + 3;
}

void ps_write(std::FILE* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Sink sink(out);
  ValueWriter values(sink);
  TemplateReader reader(format);
  Directive directive;
  while (reader.next(sink, directive)) {
    switch (directive.conversion) {
      case 'd':
        values.put_int(directive, va_arg(args, int));
        break;
      case 'c':
        values.put_char(directive, static_cast<char>(va_arg(args, int)));
        break;
      case 's':
        values.put_string(directive, va_arg(args, const char*));
        break;
      case 'f':
        values.put_real(directive, va_arg(args, double));
        break;
      default:
        // The templates use only the conversions above; -Wformat checks their arguments.
        sink.put(directive.text, directive.length);
        break;
    }
  }
  va_end(args);
}

void format_into(std::string& buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  // A label fits the stack's room at the first try; only a longer one is formatted twice.
  char room[256];
  const int length = std::vsnprintf(room, sizeof room, format, args);
  va_end(args);
  if (length < 0) {
    buffer.clear();
  } else if (static_cast<std::size_t>(length) < sizeof room) {
    buffer.assign(room, static_cast<std::size_t>(length));
  } else {
    buffer.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    buffer.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
}

}  // namespace zan
