#include "formatter/render/ps_buffer.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include "common/fixed_decimal.h"

namespace zan {

// One thread that writes handed-over buffers to a descriptor in order, and a pool of buffers.
class PsBuffer::BackgroundWriter {
 public:
  BackgroundWriter(int descriptor, std::size_t capacity) : descriptor_(descriptor) {
    for (std::size_t i = 0; i < pool_size; ++i) {
      pool_[i] = std::make_unique_for_overwrite<char[]>(capacity);
      free_.push_back(pool_[i].get());
    }
    thread_ = std::thread([this] { run(); });
  }
  ~BackgroundWriter() { finish(); }
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // A free buffer, once one is written; null after a failed write.
  char* take() {
    std::unique_lock<std::mutex> lock(mutex_);
    written_.wait(lock, [this] { return !free_.empty() || failed_; });
    if (failed_) return nullptr;
    char* buffer = free_.back();
    free_.pop_back();
    return buffer;
  }
  // Queues the first size bytes of a buffer from take.
  void give(char* buffer, std::size_t size) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(Job{buffer, buffer, size});
    }
    queued_.notify_one();
  }
  // Waits until everything queued is written or a write failed, ends the thread, and writes
  // what was not written through out (from the byte that failed on), which keeps the failure.
  // Returns false when a write failed.
  bool finish(std::FILE* out = nullptr) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    queued_.notify_one();
    if (thread_.joinable()) thread_.join();
    for (const Job& job : jobs_) {
      if (out != nullptr) std::fwrite(job.data, 1, job.size, out);
    }
    jobs_.clear();
    return !failed_;
  }

 private:
  struct Job {
    char* buffer;
    const char* data;
    std::size_t size;
  };
  static constexpr std::size_t pool_size = 3;

  void run() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        queued_.wait(lock, [this] { return !jobs_.empty() || closing_; });
        if (jobs_.empty()) return;
        job = jobs_.front();
      }
      while (job.size > 0) {
        const ssize_t written = write(descriptor_, job.data, job.size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
          {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.front() = job;
            failed_ = true;
          }
          written_.notify_all();
          return;
        }
        job.data += written;
        job.size -= static_cast<std::size_t>(written);
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.pop_front();
        free_.push_back(job.buffer);
      }
      written_.notify_one();
    }
  }

  int descriptor_;
  std::unique_ptr<char[]> pool_[pool_size];
  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable written_;
  std::deque<Job> jobs_;
  std::vector<char*> free_;
  bool closing_ = false;
  bool failed_ = false;
  std::thread thread_;
};

PsBuffer::PsBuffer(std::FILE* out)
    : out_(out),
      outer_(held_),
      own_(std::make_unique_for_overwrite<char[]>(write_chunk + slack)),
      bytes_(own_.get()) {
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
  const off_t position = lseek(fileno(out_), 0, SEEK_CUR);
  if (position >= 0) fseeko(out_, position, SEEK_SET);
}

void PsBuffer::put_int(int value) {
  if (capacity_ - used_ < 12) make_room(12);
  used_ = static_cast<std::size_t>(write_int(bytes_ + used_, value) - bytes_);
}

void PsBuffer::put_fixed2(double value) {
  if (capacity_ - used_ < fixed_decimal_room) make_room(fixed_decimal_room);
  used_ = static_cast<std::size_t>(write_fixed(bytes_ + used_, value, 2) - bytes_);
}

void PsBuffer::put_escaped(std::string_view text) {
  for (char c : text) put_escaped(c);
}

void PsBuffer::flush() {
  if (background_ != nullptr) {
    if (used_ > 0 && hand_over(used_)) used_ = 0;
    stop_background();
  }
  if (used_ > 0) write_out(bytes_, used_);
  used_ = 0;
}

void PsBuffer::make_room(std::size_t length) {
  // A document past its first chunk goes on with the background writer.
  if (descriptor_ >= 0 && background_ == nullptr && wrote_direct_) {
    background_ = std::make_unique<BackgroundWriter>(descriptor_, background_chunk + slack);
    char* fresh = background_->take();
    std::memcpy(fresh, bytes_, used_);
    bytes_ = fresh;
    capacity_ = background_chunk + slack;
    chunk_ = background_chunk;
    if (capacity_ - used_ >= length) return;
  }
  const auto past_chunk = static_cast<std::size_t>((offset_ + static_cast<long long>(used_)) %
                                                   static_cast<long long>(chunk_));
  std::size_t head = used_ > past_chunk ? used_ - past_chunk : 0;
  if (head == 0 || capacity_ - past_chunk < length) head = used_;
  if (background_ != nullptr && hand_over(head)) return;
  write_out(bytes_, head);
  std::memmove(bytes_, bytes_ + head, used_ - head);
  used_ -= head;
}

bool PsBuffer::hand_over(std::size_t head) {
  char* fresh = background_->take();
  if (fresh == nullptr) {
    stop_background();
    return false;
  }
  std::memcpy(fresh, bytes_ + head, used_ - head);
  background_->give(bytes_, head);
  offset_ += static_cast<long long>(head);
  bytes_ = fresh;
  used_ -= head;
  return true;
}

void PsBuffer::stop_background() {
  if (background_ == nullptr) return;
  // The bytes not yet handed over move to a buffer of the program's own.
  own_ = std::make_unique_for_overwrite<char[]>(capacity_);
  std::memcpy(own_.get(), bytes_, used_);
  bytes_ = own_.get();
  // After a failed write everything goes through the stream, which keeps the failure.
  if (!background_->finish(out_)) descriptor_ = -1;
  background_.reset();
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
      descriptor_ = -1;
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
