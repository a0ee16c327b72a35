/*
 * Serves every picture host named in VESK_PICTURE_HOSTS from loopback servers in this process.
 * pictureHosts parses that list; PictureHost starts one BadgeServer for all https hosts and one
 * for all plain ones, and points the shared HttpSession at their ports through connect-to rules.
 * For TLS, the session trusts a self-signed certificate that names every host and is made once per
 * program. closePictureHosts undoes the routing, and the destructor first waits for the kit to
 * come to rest on the main thread.
 */
#include "support/PictureHost.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>

#include "platform/foundation/HttpSession.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "support/SettledRequests.hpp"

namespace testsupport {

// BadgeServer's destructor calls this after stopping its server so that any connection still open
// cannot keep the listening thread from being joined.
void shutDownAcceptedConnections(int port);  // TestServer.cpp

namespace {

// Cuts at the last colon: "media.example:443" gives "media.example", and a text without a colon
// comes back whole.
std::string hostName(const std::string& hostAndPort) { return hostAndPort.substr(0, hostAndPort.rfind(':')); }

// A badge for the picture at `path`: a rounded square in a colour of the file name's, with its first letter.
std::string badge(const std::string& path) {
    // With no slash, rfind's npos + 1 wraps to 0 and the whole path is kept; the first dot then
    // ends the name, so "/icons/Groceries_d.png" gives "Groceries_d".
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    // A picture's dark variant ("Groceries_d") is the same picture: it takes the same colour in either scheme.
    const std::string picture = name.ends_with("_d") ? name.substr(0, name.size() - 2) : name;
    // The colour is the hash modulo the seven colours, so one name always gets one colour within a
    // program.
    const std::size_t hash = std::hash<std::string>{}(picture);
    static const char* colours[] = {"#2E7D6B", "#C0583A", "#3A6EC0", "#8A5AB5", "#B58A1E", "#4F8A3A", "#B5446E"};
    const char* colour = colours[hash % std::size(colours)];
    // The letter is upper-cased, and anything other than A–Z or 0–9 becomes '?', so the SVG text
    // holds only a letter or a digit.
    char letter = name.empty() ? '?' : name.front();
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9'))) letter = '?';
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">)") +
           R"(<rect width="96" height="96" rx="24" fill=")" + colour + R"("/>)" +
           R"(<text x="48" y="64" font-family="sans-serif" font-size="44" font-weight="bold" fill="#FFFFFF" )" +
           R"(text-anchor="middle">)" + letter + "</text></svg>";
}

// One certificate for every picture host, made once per program: a key takes a moment to make.
const SelfSignedCertificate& pictureCertificate() {
    // A function-local static is built on first use. "localhost" stands in when no host is
    // configured, so the constructor always has a first name to use as the subject.
    static const SelfSignedCertificate certificate([] {
        std::vector<std::string> names;
        for (const PictureHostAddress& host : pictureHosts()) names.push_back(hostName(host.hostAndPort));
        if (names.empty()) names.push_back("localhost");
        return names;
    }());
    return certificate;
}

}  // namespace

std::vector<PictureHostAddress> pictureHosts() {
    std::vector<PictureHostAddress> hosts;
    std::string_view list = VESK_PICTURE_HOSTS;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view address = list.substr(0, comma);
        const auto scheme = address.find("://");
        hosts.push_back({address.substr(0, scheme) == "https", std::string(address.substr(scheme + 3))});
        // The last entry has no comma after it, which empties the list and ends the loop.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return hosts;
}

void closePictureHosts() {
    std::vector<std::string> rules;
    for (const PictureHostAddress& host : pictureHosts()) rules.push_back(host.hostAndPort + ":127.0.0.1:1");
    platform::HttpSession::shared().setConnectTo(std::move(rules));
    platform::HttpSession::shared().setCertificateAuthorities("");
}

SelfSignedCertificate::SelfSignedCertificate(const std::vector<std::string>& names) {
    std::random_device random;
    // The process id and a random number keep concurrent test programs from sharing one directory.
    dir = std::filesystem::temp_directory_path() /
          ("vesk-tls-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    certificate = dir / "certificate.pem";
    key = dir / "key.pem";
    EVP_PKEY* pkey = EVP_RSA_gen(2048);
    X509* x509 = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Validity runs from an hour before now to a day after, so the certificate is valid as soon as
    // it is made.
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 3600);
    X509_set_pubkey(x509, pkey);
    X509_NAME* subject = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(names.front().c_str()),
                               -1, -1, 0);
    // Issuer equals subject and the certificate is signed with its own key, and the CA:TRUE
    // constraint below lets the file serve as its own certificate authority.
    X509_set_issuer_name(x509, subject);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x509, x509, nullptr, nullptr, 0);
    std::string alternatives;
    // Builds "DNS:a,DNS:b" for the subject alternative names.
    for (const std::string& name : names) alternatives += (alternatives.empty() ? "DNS:" : ",DNS:") + name;
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, alternatives},
                                     std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        X509_add_ext(x509, extension, -1);
        X509_EXTENSION_free(extension);
    }
    X509_sign(x509, pkey, EVP_sha256());
    FILE* out = std::fopen(certificate.c_str(), "w");
    PEM_write_X509(out, x509);
    std::fclose(out);
    out = std::fopen(key.c_str(), "w");
    PEM_write_PrivateKey(out, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(x509);
    EVP_PKEY_free(pkey);
}

SelfSignedCertificate::~SelfSignedCertificate() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

namespace {

// A server of badges on a loopback port of its own.
struct BadgeServer {
    BadgeServer(std::unique_ptr<httplib::Server> made, std::atomic<std::size_t>& served) : server(std::move(made)) {
        if (!server->is_valid()) throw std::runtime_error("PictureHost: the server could not take its certificate");
        // One picture per connection: nothing stays open for the server to wait on when it stops.
        server->set_keep_alive_max_count(1);
        server->set_tcp_nodelay(true);
        // served refers to Impl's counter; Impl declares it before the servers, so it is destroyed
        // after them.
        server->Get(".*", [&served](const httplib::Request& request, httplib::Response& response) {
            ++served;
            response.set_content(badge(request.path), "image/svg+xml");
        });
        // Binds a free port on loopback, and the host rules name that port.
        port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("PictureHost: could not bind to 127.0.0.1");
        thread = std::thread([listening = server.get()] { listening->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BadgeServer() {
        server->stop();
        shutDownAcceptedConnections(port);
        thread.join();
    }
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
};

}  // namespace

struct PictureHost::Impl {
    std::atomic<std::size_t> served{0};
    std::unique_ptr<BadgeServer> tls, plain;
};

PictureHost::PictureHost() : impl_(std::make_unique<Impl>()) {
    std::vector<std::string> rules;
    for (const PictureHostAddress& host : pictureHosts()) {
        // Every https host shares one server and every plain host another; two https hosts
        // therefore get rules to the same port.
        std::unique_ptr<BadgeServer>& server = host.tls ? impl_->tls : impl_->plain;
        if (!server) {
            std::unique_ptr<httplib::Server> made;
            if (host.tls)
                made = std::make_unique<httplib::SSLServer>(pictureCertificate().certificate.c_str(),
                                                            pictureCertificate().key.c_str());
            else
                made = std::make_unique<httplib::Server>();
            server = std::make_unique<BadgeServer>(std::move(made), impl_->served);
        }
        rules.push_back(host.hostAndPort + ":127.0.0.1:" + std::to_string(server->port));
    }
    platform::HttpSession::shared().setConnectTo(std::move(rules));
    // The test certificate is trusted only when some host uses TLS.
    if (impl_->tls)
        platform::HttpSession::shared().setCertificateAuthorities(pictureCertificate().certificate.string());
}

PictureHost::~PictureHost() {
    // A failure to come to rest becomes a test failure instead of leaving the destructor. The
    // servers stop only when impl_ is destroyed, after closePictureHosts.
    if (platform::MainQueue::shared().isMainThread()) {
        try {
            endAtRest();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the kit did not come to rest before the picture host stopped: " << e.what();
        }
    }
    closePictureHosts();
}

std::size_t PictureHost::served() const { return impl_->served; }

}  // namespace testsupport
