#include "publish/figure_output.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "common/child_process.h"
#include "common/files.h"
#include "common/report.h"

namespace zan {
namespace {

constexpr char ghostscript[] = "gs";
constexpr char ghostscript_package[] = "ghostscript";
constexpr char pdftocairo[] = "pdftocairo";
constexpr char pdfinfo[] = "pdfinfo";
constexpr char poppler_package[] = "poppler-utils";

// Temporary files of one conversion; removed when the conversion ends, in success or failure.
class TempFiles {
 public:
  TempFiles() = default;
  TempFiles(const TempFiles&) = delete;
  TempFiles& operator=(const TempFiles&) = delete;
  ~TempFiles() { remove_all(); }

  // A new unique name beside target ("<target>.tmpXXXXXX"), reserved by an empty file.
  std::string reserve(const std::string& target) {
    std::string path = target + ".tmpXXXXXX";
    const int fd = create_unique_file(path);
    if (fd < 0) {
      const int error_number = errno;
      std::fprintf(err_stream, "Cannot make %s: cannot create a file beside it: %s\n",
                   target.c_str(), std::strerror(error_number));
      fail();
    }
    close(fd);
    add(path);
    return path;
  }
  void add(const std::string& path) { paths_.push_back(path); }
  void remove_all() {
    for (const std::string& path : paths_) unlink(path.c_str());
    paths_.clear();
  }
  // Removes the temporary files, then ends the run.
  [[noreturn]] void fail() {
    remove_all();
    fail_exit();
  }

 private:
  std::vector<std::string> paths_;
};

bool ends_with_ignoring_case(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const char c = name[name.size() - ending.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != ending[i]) return false;
  }
  return true;
}

// A path a tool cannot take for an option.
std::string as_operand(const std::string& path) {
  return !path.empty() && path[0] == '-' ? "./" + path : path;
}

// Ghostscript reads "%" in an output name as a page-number format; "%%" is one percent sign.
// page_format, written as it stands, follows the name.
std::string ghostscript_output_name(const std::string& path, const char* page_format = "") {
  std::string name;
  for (char c : as_operand(path)) {
    name += c;
    if (c == '%') name += '%';
  }
  return "-sOutputFile=" + name + page_format;
}

// Says in one line why a tool did not do its work, and ends the run.
[[noreturn]] void fail_tool(TempFiles& temps, const std::string& target, const char* tool,
                            const char* package, const ChildResult& result) {
  if (!result.started && result.start_error == ENOENT) {
    std::fprintf(err_stream, "Cannot make %s: %s is not installed (install the package %s)\n",
                 target.c_str(), tool, package);
  } else if (!result.started) {
    std::fprintf(err_stream, "Cannot make %s: cannot run %s: %s\n", target.c_str(), tool,
                 std::strerror(result.start_error));
  } else {
    const std::string message = first_message_line(result.messages);
    std::fprintf(err_stream, "Cannot make %s: %s failed (status %d)%s%s\n", target.c_str(), tool,
                 result.status, message.empty() ? "" : ": ", message.c_str());
  }
  temps.fail();
}

bool succeeded(const ChildResult& result) { return result.started && result.status == 0; }

// Runs a tool; when it is missing or fails, says so and ends the run.
ChildResult run_tool(TempFiles& temps, const std::string& target, const char* tool,
                     const char* package, const std::vector<std::string>& args) {
  ChildResult result = run_child(tool, args);
  if (!succeeded(result)) fail_tool(temps, target, tool, package, result);
  return result;
}

// The Ghostscript arguments common to every device: no prompts, the page upright.
std::vector<std::string> ghostscript_args(const char* device, const FigureOptions& options) {
  std::vector<std::string> args = {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOINTERPOLATE",
                                   std::string("-sDEVICE=") + device};
  if (options.crop) {
    args.push_back("-dEPSCrop");
  } else {
    args.push_back("-sPAPERSIZE=a4");
  }
  return args;
}

// The setup run before the document: a landscape figure gets a landscape page, the right way up.
void add_page_setup(std::vector<std::string>& args, const FigureOptions& options,
                    bool embed_fonts) {
  std::string setup;
  if (options.landscape) setup += "<< /Orientation 3 >> setpagedevice ";
  if (embed_fonts) setup += "<< /NeverEmbed [ ] >> setdistillerparams ";
  if (setup.empty()) return;
  args.push_back("-c");
  args.push_back(setup);
}

void make_pdf(TempFiles& temps, const std::string& postscript_path, const std::string& pdf_path,
              const std::string& target, const FigureOptions& options) {
  std::vector<std::string> args = ghostscript_args("pdfwrite", options);
  args.insert(args.end(), {"-dAutoRotatePages=/None", "-dEmbedAllFonts=true",
                           "-dSubsetFonts=true", ghostscript_output_name(pdf_path)});
  add_page_setup(args, options, true);
  args.push_back("-f");
  args.push_back(as_operand(postscript_path));
  run_tool(temps, target, ghostscript, ghostscript_package, args);
}

// Moves a finished file onto its name, or says why not and ends the run.
void move_into_place(TempFiles& temps, const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return;
  const int error_number = errno;
  std::fprintf(err_stream, "Cannot write %s: %s\n", to.c_str(), std::strerror(error_number));
  temps.fail();
}

// "<stem>-<n><ext>" for page n of target "<stem><ext>".
std::string page_name(const std::string& target, int page) {
  const std::size_t slash = target.rfind('/');
  const std::size_t dot = target.rfind('.');
  const std::size_t split =
      dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : target.size();
  return target.substr(0, split) + "-" + std::to_string(page) + target.substr(split);
}

bool file_exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Renames the page files "<base>-<n>" onto target (one page) or its numbered names.
std::vector<std::string> place_pages(TempFiles& temps, const std::string& base, int pages,
                                     const std::string& target) {
  std::vector<std::string> written;
  for (int page = 1; page <= pages; ++page) {
    const std::string name = pages == 1 ? target : page_name(target, page);
    move_into_place(temps, base + "-" + std::to_string(page), name);
    written.push_back(name);
  }
  return written;
}

std::vector<std::string> make_png(TempFiles& temps, const std::string& postscript_path,
                                  const std::string& target, const FigureOptions& options) {
  const std::string base = temps.reserve(target);
  std::vector<std::string> args = ghostscript_args("png16m", options);
  args.insert(args.end(), {"-r" + std::to_string(options.resolution), "-dTextAlphaBits=4",
                           "-dGraphicsAlphaBits=4", ghostscript_output_name(base, "-%d")});
  add_page_setup(args, options, false);
  args.push_back("-f");
  args.push_back(as_operand(postscript_path));
  const ChildResult result = run_child(ghostscript, args);
  // Every page file written, complete or not, is temporary until placed.
  int pages = 0;
  while (file_exists(base + "-" + std::to_string(pages + 1))) {
    ++pages;
    temps.add(base + "-" + std::to_string(pages));
  }
  if (!succeeded(result)) fail_tool(temps, target, ghostscript, ghostscript_package, result);
  return place_pages(temps, base, pages, target);
}

// The page count that pdfinfo reports for a PDF.
int pdf_page_count(TempFiles& temps, const std::string& pdf_path, const std::string& target) {
  const ChildResult result =
      run_tool(temps, target, pdfinfo, poppler_package, {as_operand(pdf_path)});
  const std::size_t at = result.messages.find("Pages:");
  return at == std::string::npos ? 1 : std::atoi(result.messages.c_str() + at + 6);
}

std::vector<std::string> make_svg(TempFiles& temps, const std::string& postscript_path,
                                  const std::string& target, const FigureOptions& options) {
  const std::string pdf_path = temps.reserve(target);
  make_pdf(temps, postscript_path, pdf_path, target, options);
  const int pages = pdf_page_count(temps, pdf_path, target);
  const std::string base = temps.reserve(target);
  for (int page = 1; page <= pages; ++page) {
    const std::string number = std::to_string(page);
    const std::string page_path = base + "-" + number;
    temps.add(page_path);
    run_tool(temps, target, pdftocairo, poppler_package,
             {"-svg", "-f", number, "-l", number, as_operand(pdf_path), as_operand(page_path)});
  }
  return place_pages(temps, base, pages, target);
}

}  // namespace

FigureFormat figure_format_for(std::string_view name) {
  if (ends_with_ignoring_case(name, ".pdf")) return FigureFormat::pdf;
  if (ends_with_ignoring_case(name, ".png")) return FigureFormat::png;
  if (ends_with_ignoring_case(name, ".svg")) return FigureFormat::svg;
  return FigureFormat::postscript;
}

std::vector<std::string> write_figure(const std::string& postscript_path, const std::string& target,
                                      const FigureOptions& options) {
  TempFiles temps;
  switch (figure_format_for(target)) {
    case FigureFormat::pdf: {
      const std::string pdf_path = temps.reserve(target);
      make_pdf(temps, postscript_path, pdf_path, target, options);
      move_into_place(temps, pdf_path, target);
      return {target};
    }
    case FigureFormat::png:
      return make_png(temps, postscript_path, target, options);
    case FigureFormat::svg:
      return make_svg(temps, postscript_path, target, options);
    case FigureFormat::postscript:
      break;
  }
  return {};
}

}  // namespace zan
