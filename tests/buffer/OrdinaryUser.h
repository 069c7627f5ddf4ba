#pragma once

#include <filesystem>
#include <sys/types.h>
#include <unistd.h>

namespace fenro::test {

// Root may write any file, so a test of file permissions runs as the user "nobody" while this object lives
// (effective ids only; restored at the end). The folder is opened to everyone, so that nobody could create
// and rename files in it. Without root nothing changes: the test's own user is already an ordinary one.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const std::filesystem::path& folder) {
        if (::geteuid() != 0) {
            m_ready = true;
            return;
        }
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::all, ignored);
        if (::setegid(kNobody) != 0) {
            return;
        }
        if (::seteuid(kNobody) != 0) {
            [[maybe_unused]] const int restored = ::setegid(0);
            return;
        }
        m_switched = true;
        m_ready = true;
    }
    ~OrdinaryUser() {
        if (m_switched) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // False when root could not become nobody (a container without that user id): skip the test.
    bool Ready() const { return m_ready; }

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched = false;
    bool m_ready = false;
};

} // namespace fenro::test
