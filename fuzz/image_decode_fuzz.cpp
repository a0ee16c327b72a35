// Feeds arbitrary bytes to the image decoders: every input must end in an image or an
// ImageError, never a crash, a hang or a leak. Sniffing picks the decoder; the first byte also
// picks one directly so each codec sees bytes that do not carry its signature.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/Image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)platform::decodeImage(bytes);
    if (size > 1) {
        std::string_view rest = bytes.substr(1);
        switch (data[0] % 4) {
            case 0: (void)platform::decodePng(rest); break;
            case 1: (void)platform::decodeJpeg(rest); break;
            case 2: (void)platform::renderSvg(rest, 32, 32); break;
            default: (void)platform::svgIntrinsicSize(rest); break;
        }
    }
    return 0;
}
