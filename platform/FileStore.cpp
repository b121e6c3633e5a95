/*
 * Reads whole files, replaces them in one step and moves damaged ones out of the way. Writing goes
 * through a temporary file: create, write, flush, close, then rename, and the target is untouched
 * until that last step. Failures come back as return values, with the reason in the optional error
 * text.
 */
#include "platform/FileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/util/Log.h"

std::optional<std::string> FileStore::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream buffer;
    // An empty file inserts nothing, which sets a fail flag on buffer but not on in, so the result
    // is an empty string and not nullopt.
    buffer << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "read error";
        return std::nullopt;
    }
    return std::move(buffer).str();
}

bool FileStore::WriteAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    // It sits beside the target because rename cannot cross file systems. A leftover from an
    // interrupted write is truncated on opening.
    std::filesystem::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create \"" + temp.string() + "\"");
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            // The message is built before close and unlink, as either may overwrite errno.
            bool result = fail("cannot write \"" + temp.string() + "\"");
            ::close(fd);
            ::unlink(temp.c_str());
            return result;
        }
        // write may accept only a part: with 10 bytes left and 4 taken, the loop goes round again
        // for the other 6.
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        bool result = fail("cannot flush \"" + temp.string() + "\"");
        ::unlink(temp.c_str());
        return result;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        bool result = fail("cannot replace \"" + file.string() + "\"");
        ::unlink(temp.c_str());
        return result;
    }
    return true;
}

std::filesystem::path FileStore::SetAside(const std::filesystem::path& file) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path base = file;
    base += std::string(".damaged-") + stamp;
    std::filesystem::path target = base;
    std::error_code code;
    // Two files set aside within the same second would share a name, and rename would replace the
    // first; the second gets "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(target, code); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::filesystem::rename(file, target, code);
    if (code) {
        Log::Error("FileStore: cannot set aside \"" + file.string() + "\": " + code.message());
        return {};
    }
    return target;
}
