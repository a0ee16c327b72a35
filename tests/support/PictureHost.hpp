#pragma once
// The kit's picture hosts (brand logos and category icons, at the addresses the build fixes) in a test program.
//
// A program of the kit starts with them closed (closePictureHosts): a picture fails at once and its view shows the
// kit's stand-in, never after a name look-up that times out. A `PictureHost` serves them from this process for as long
// as it lives (those of an https address over TLS, under a certificate of its own that the shared HTTP session trusts
// meanwhile): every picture is a badge, a rounded square in a colour drawn from its file's name with that name's first
// letter, so a gallery shows what a host app shows once its pictures are in.
//
//   testsupport::PictureHost pictures;  // a member of the fixture, before the windows it draws
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct PictureHostAddress {
    bool tls = true;
    std::string hostAndPort;  // "media.example:443"
};

// Each picture host, as the build sets them.
std::vector<PictureHostAddress> pictureHosts();

// Sends every picture host to a closed loopback port and trusts the system's certificate authorities again.
void closePictureHosts();

// A key and a self-signed certificate naming `names` (its subject the first), as PEM files in a directory of their
// own that goes with the object.
struct SelfSignedCertificate {
    explicit SelfSignedCertificate(const std::vector<std::string>& names);
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    std::filesystem::path dir, certificate, key;
};

class PictureHost {
public:
    PictureHost();
    // Comes to rest (every picture asked for answered and applied), stops serving and closes the hosts again.
    ~PictureHost();
    PictureHost(const PictureHost&) = delete;
    PictureHost& operator=(const PictureHost&) = delete;

    // Pictures served so far.
    std::size_t served() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
