#include "fio/units.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace torva::fio {
namespace {

struct Unit {
  std::FILE* file = nullptr;
  Mode mode = Mode::kWrite;
  std::string path;
  std::string line;        // line under construction
  bool line_open = false;  // something was put since the last end_line
  int64_t nread = 0;
  std::unique_ptr<char[]> buffer;
  std::mutex lock;
};

std::array<Unit, kMaxUnit + 1>& table() {
  static std::array<Unit, kMaxUnit + 1> units;
  return units;
}

Unit* get(int32_t unit) {
  if (unit < 0 || unit > kMaxUnit) return nullptr;
  return &table()[static_cast<size_t>(unit)];
}

Unit* writable(int32_t unit) {
  Unit* u = get(unit);
  if (u == nullptr || u->file == nullptr || u->mode == Mode::kRead) return nullptr;
  return u;
}

const std::string kEmpty;

std::vector<int32_t>& open_history() {
  static std::vector<int32_t> h;
  return h;
}

}  // namespace

bool open_unit(int32_t unit, const std::string& path, Mode mode) {
  Unit* u = get(unit);
  if (u == nullptr) return false;
  close_unit(unit);
  if (mode == Mode::kReadCreate) {
    // "a" creates the file when absent and never truncates an existing one.
    std::FILE* c = std::fopen(path.c_str(), "a");
    if (c == nullptr) return false;
    std::fclose(c);
    mode = Mode::kRead;
  }
  const char* how = mode == Mode::kRead ? "r" : (mode == Mode::kWriteUnformatted ? "wb" : "w");
  std::FILE* f = std::fopen(path.c_str(), how);
  if (f == nullptr) return false;
  if (mode == Mode::kWriteBuffered) {
    // Sixteen buffers' worth of output between writes to the system.
    constexpr size_t kBuf = 16 * 8192;
    u->buffer = std::make_unique<char[]>(kBuf);
    std::setvbuf(f, u->buffer.get(), _IOFBF, kBuf);
  }
  if (open_history().size() < 1024) open_history().push_back(unit);
  u->file = f;
  u->mode = mode;
  u->path = path;
  u->line.clear();
  u->line_open = false;
  u->nread = 0;
  return true;
}

std::vector<int32_t> take_open_history() {
  std::vector<int32_t> h;
  h.swap(open_history());
  return h;
}

void close_unit(int32_t unit) {
  Unit* u = get(unit);
  if (u == nullptr || u->file == nullptr) return;
  if (u->line_open) end_line(unit);
  std::fclose(u->file);
  u->file = nullptr;
  u->buffer.reset();
  u->path.clear();
  u->line.clear();
}

bool unit_open(int32_t unit) {
  Unit* u = get(unit);
  return u != nullptr && u->file != nullptr;
}

const std::string& unit_path(int32_t unit) {
  Unit* u = get(unit);
  return u ? u->path : kEmpty;
}

void put(int32_t unit, std::string_view text) {
  if (Unit* u = writable(unit)) {
    u->line.append(text);
    u->line_open = true;
  }
}

void put_char(int32_t unit, char c) {
  if (Unit* u = writable(unit)) {
    u->line.push_back(c);
    u->line_open = true;
  }
}

void end_line(int32_t unit) {
  Unit* u = writable(unit);
  if (u == nullptr) return;
  u->line.push_back('\n');
  std::fwrite(u->line.data(), 1, u->line.size(), u->file);
  u->line.clear();
  u->line_open = false;
  // Unbuffered files go to the system record by record, as the front end
  // reads the runtime file while the run goes on.
  if (u->mode == Mode::kWrite) std::fflush(u->file);
}

void flush_unit(int32_t unit) {
  Unit* u = writable(unit);
  if (u == nullptr) return;
  if (u->line_open) end_line(unit);
  std::fflush(u->file);
}

std::string& line_buffer(int32_t unit) {
  static std::string scratch;
  Unit* u = writable(unit);
  if (u == nullptr) {
    scratch.clear();
    return scratch;
  }
  u->line_open = true;
  return u->line;
}

std::mutex& unit_lock(int32_t unit) {
  static std::mutex spare;
  Unit* u = get(unit);
  return u ? u->lock : spare;
}

bool read_record(int32_t unit, std::string& line) {
  line.clear();
  Unit* u = get(unit);
  if (u == nullptr || u->file == nullptr || u->mode != Mode::kRead) return false;
  int c;
  bool any = false;
  while ((c = std::fgetc(u->file)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++u->nread;
  return true;
}

int64_t records_read(int32_t unit) {
  Unit* u = get(unit);
  return u ? u->nread : 0;
}

UnfRecord& UnfRecord::i32(int32_t v) {
  const auto x = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) buf_.push_back(static_cast<char>((x >> (8 * k)) & 0xFF));
  return *this;
}

UnfRecord& UnfRecord::f64(double v) {
  uint64_t x;
  std::memcpy(&x, &v, sizeof x);
  for (int k = 0; k < 8; ++k) buf_.push_back(static_cast<char>((x >> (8 * k)) & 0xFF));
  return *this;
}

UnfRecord& UnfRecord::text(std::string_view s) {
  buf_.append(s);
  return *this;
}

void write_record(int32_t unit, const UnfRecord& rec) {
  Unit* u = writable(unit);
  if (u == nullptr || u->mode != Mode::kWriteUnformatted) return;
  const auto n = static_cast<uint32_t>(rec.bytes().size());
  unsigned char len[4];
  for (int k = 0; k < 4; ++k) len[k] = static_cast<unsigned char>((n >> (8 * k)) & 0xFF);
  std::fwrite(len, 1, 4, u->file);
  std::fwrite(rec.bytes().data(), 1, n, u->file);
  std::fwrite(len, 1, 4, u->file);
}

}  // namespace torva::fio
