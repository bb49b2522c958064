// Extended attributes on Linux.
#include "platform/extended_attributes.h"

#include <cerrno>
#include <string_view>
#include <sys/xattr.h>
#include <vector>

namespace frv::platform {

namespace {

// A list or a value read whole, its size asked first; it can grow in between, so the read is tried again.
template <typename Read>
bool readWhole(std::vector<char>& buffer, Read read)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return false;
        buffer.resize(static_cast<size_t>(size));
        const ssize_t got = read(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

} // namespace

bool CopyExtendedAttributes(const std::string& from, int to)
{
    std::vector<char> names;
    if (!readWhole(names, [&](char* data, size_t size) { return ::listxattr(from.c_str(), data, size); }))
        return errno == ENOTSUP;
    std::vector<char> value;
    for (size_t at = 0; at < names.size();) {
        const std::string_view name(names.data() + at);
        at += name.size() + 1;
        const std::string key(name);
        if (!readWhole(value, [&](char* data, size_t size) { return ::getxattr(from.c_str(), key.c_str(), data, size); }))
            return false;
        if (::fsetxattr(to, key.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

} // namespace frv::platform
