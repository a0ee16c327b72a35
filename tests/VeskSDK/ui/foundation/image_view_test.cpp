// Remote images: the fallback chain on its own, and against the local test server through the view.
#include <gtest/gtest.h>

#include <limits>

#include "FoundationFixtures.hpp"
#include "TestServer.hpp"
#include "VeskSDK/model/RecordSettings.hpp"
#include "VeskSDK/ui/foundation/ImageLoader.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/HttpSession.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "support/HeldWorkers.hpp"
#include "support/PictureHost.hpp"
#include "support/SettledRequests.hpp"

namespace vesk {
namespace {

using Stage = RemoteImageChain::Stage;

TEST(RemoteImageChain, walksPrimaryFallbackAsset) {
    struct Case {
        const char* what;
        std::string url;
        std::optional<std::string> fallback, asset;
        bool primaryDecodes, fallbackDecodes;
        std::vector<std::string> requested;
        Stage end;
    };
    const std::string p = "https://img.example/p.png", f = "https://img.example/f.png";
    const Case cases[] = {
        {"primary shows", p, f, "a", true, true, {p}, Stage::primary},
        {"fallback shows", p, f, "a", false, true, {p, f}, Stage::fallback},
        {"both fail: asset", p, f, "a", false, false, {p, f}, Stage::asset},
        {"both fail, no asset", p, f, std::nullopt, false, false, {p, f}, Stage::nothing},
        {"no fallback: asset", p, std::nullopt, "a", false, false, {p}, Stage::asset},
        {"empty primary: fallback at once", "", f, "a", false, true, {f}, Stage::fallback},
        {"empty primary, no fallback: asset at once", "", std::nullopt, "a", false, false, {}, Stage::asset},
        {"no address at all", "", std::nullopt, std::nullopt, false, false, {}, Stage::nothing},
        {"primary text is no address", "not a url", f, "a", false, false, {}, Stage::nothing},
    };
    for (const auto& c : cases) {
        RemoteImageChain chain(c.url, c.fallback, c.asset);
        std::vector<std::string> requested;
        auto next = chain.start();
        while (next) {
            requested.push_back(*next);
            bool decodes = *next == c.url ? c.primaryDecodes : c.fallbackDecodes;
            next = chain.finished(*next, decodes);
        }
        EXPECT_EQ(requested, c.requested) << c.what;
        EXPECT_EQ(chain.stage(), c.end) << c.what;
    }
}

TEST(RemoteImageChain, ignoresBytesOfAnotherAddress) {
    RemoteImageChain chain("https://img.example/p.png", "https://img.example/f.png", "a");
    chain.start();
    chain.finished("https://img.example/p.png", false);
    // Late primary bytes while the fallback is awaited change nothing.
    chain.finished("https://img.example/p.png", false);
    EXPECT_EQ(chain.stage(), Stage::waitingForFallback);
}

std::string pngBytes() {
    auto bytes = platform::base64::decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
    return std::string(bytes->begin(), bytes->end());
}

// A test server with a picture, bytes that are no picture, and a missing picture with an error page.
struct ImageServer : testsupport::KitTest {
    testsupport::TestServer server;
    ImageServer() {
        server.on("GET", "/ok.png", testsupport::TestAnswer{.body = pngBytes(), .contentType = "image/png"});
        server.on("GET", "/garbage.png", testsupport::TestAnswer{.body = "GIF89a? no", .contentType = "image/png"});
        server.on("GET", "/missing.png", testsupport::TestAnswer{.status = 404, .body = "<html>not found</html>"});
    }
    std::string refused() const { return "http://127.0.0.1:1/gone.png"; }

    // Rows asking for `path` at once, all gone while its answer is held: the download goes with the last of them. Only
    // a cancelled transfer ends while its answer is held (the wait's bound is a safety net, not a delay).
    void expectTheDownloadGoesWithItsRows(const std::string& path, int rows) {
        server.hold("GET", path);
        const std::size_t asked = server.requestsTo(path).size();
        std::vector<std::shared_ptr<RemoteImageModel>> list;
        for (int i = 0; i < rows; ++i)
            list.push_back(RemoteImageModel::make(server.url(path), std::nullopt, std::nullopt, PixelSlot{72, 72}));
        testsupport::settleUntil([&] { return server.requestsTo(path).size() == asked + 1; });
        EXPECT_EQ(platform::HttpSession::shared().inFlight(), 1u);
        list.clear();
        platform::MainQueue::shared().runUntil([] { return platform::HttpSession::shared().inFlight() == 0; },
                                               platform::Seconds(10));
        EXPECT_EQ(platform::HttpSession::shared().inFlight(), 0u);
        server.release("GET", path);
    }

    Stage settle(const std::shared_ptr<RemoteImageModel>& model) {
        platform::MainQueue::shared().runUntil([&] {
            auto s = model->stage.get();
            return s != Stage::waitingForPrimary && s != Stage::waitingForFallback;
        });
        return model->stage.get();
    }
};

TEST_F(ImageServer, theChainAgainstRealAnswers) {
    struct Case {
        std::string url;
        std::optional<std::string> fallback, asset;
        Stage end;
        bool hasImage;
    };
    const Case cases[] = {
        {server.url("/ok.png"), server.url("/missing.png"), "a", Stage::primary, true},
        {server.url("/garbage.png"), server.url("/ok.png"), "a", Stage::fallback, true},
        {server.url("/missing.png"), server.url("/garbage.png"), "a", Stage::asset, false},
        {refused(), server.url("/ok.png"), std::nullopt, Stage::fallback, true},
        {"", server.url("/ok.png"), "a", Stage::fallback, true},
        {server.url("/missing.png"), std::nullopt, std::nullopt, Stage::nothing, false},
    };
    for (const auto& c : cases) {
        auto model = RemoteImageModel::make(c.url, c.fallback, c.asset);
        EXPECT_EQ(settle(model), c.end) << c.url;
        EXPECT_EQ(model->image.get().has_value(), c.hasImage) << c.url;
    }
    for (const auto& r : server.requests()) EXPECT_FALSE(r.header("Authorization")) << r.target;
}

// The view's parent re-builds it; the identity keeps its one loader.
struct ImageHost : platform::ObservableObject {
    platform::Published<int> generation{this, 0};
    platform::Published<std::string> url{this, ""};
};
struct ImageHostView : platform::View<ImageHostView> {
    platform::ObservedObject<ImageHost> host;
    std::shared_ptr<Config> config;
    platform::AnyView body() const {
        return platform::VStack({
            platform::Text("g" + std::to_string(host->generation.get())),
            ImageView(host->url.get(), 40, 40, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8, std::nullopt,
                      std::nullopt, std::nullopt, platform::ContentMode::fit, config, false, false, false),
        });
    }
};

TEST_F(ImageServer, oneDownloadPerIdentityAndAFreshOneForANewAddress) {
    auto host = std::make_shared<ImageHost>();
    host->url = server.url("/ok.png");
    testing::FakeWindow w{ImageHostView{{}, host, Config::makeDefault()}};
    w.settleUntil([&] { return server.requestCount() >= 1; });
    // Each settle waits for every download started to be answered: a second one would be counted.
    for (int g = 1; g <= 3; ++g) {
        host->generation = g;
        w.settle();
    }
    EXPECT_EQ(server.requestCount(), 1u);
    host->url = server.url("/ok.png?v=2");
    w.settle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.lastRequest().target, "/ok.png?v=2");
}

TEST(ImageViews, anEmptyAddressShowsTheAssetAtOnceAndRedactionCoversIt) {
    auto config = Config::makeDefault();
    for (bool circular : {false, true}) {
        platform::AnyView view = circular
            ? platform::AnyView(CircularImageView("", 30, 30, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8,
                                                  std::nullopt, std::string("vesk_sdk_asset_brand_logo_fallback"),
                                                  std::nullopt, platform::ContentMode::fit, config, true, false, true))
            : platform::AnyView(ImageView("", 30, 30, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8,
                                          std::nullopt, std::string("vesk_sdk_asset_brand_logo_fallback"), std::nullopt,
                                          platform::ContentMode::fit, config, false, false, true));
        testing::FakeWindow w(view);
        w.settle();
        EXPECT_EQ(w.inspector.count<RedactedTextMask>(), 1u) << circular;
        auto images = w.inspector.findAll([](const platform::Node& n) { return n.typeName() == "Image"; });
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].frame().size, (platform::Size{30, 30}));
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A picture far larger than its slot, as a JPEG of one colour.
std::string bigJpegBytes(int side) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 200);
    platform::RasterImage picture(side, side, std::move(rgba));
    auto jpeg = platform::encodeJpeg(picture, 0.5);
    return jpeg ? *jpeg : std::string();
}

// A slot's pixels are those its size fixes, at three a point and no larger than the largest screen; an axis it leaves
// open is 0, for the picture's aspect to decide (covering the screen there would decode a 32-point logo to the cap).
// The view fits its picture whatever content mode it is given, and so is the picture decoded.
TEST(ImageSlots, aSlotCoversOnlyTheAxesItsSizeFixes) {
    const double infinity = std::numeric_limits<double>::infinity();
    constexpr platform::ContentMode fit = platform::ContentMode::fit;
    struct Case {
        const char* name;
        RemoteImageSource source;
        PixelSlot slot;
    };
    const Case cases[] = {
        {"fixed", {.width = 24, .height = 24}, {72, 72, fit}},
        {"fixed, its content mode fill", {.width = 24, .height = 24, .contentMode = platform::ContentMode::fill},
         {72, 72, fit}},
        {"a 32-point-wide logo", {.width = 32}, {96, 0, fit}},
        {"a 24-point-high chip", {.height = 24}, {0, 72, fit}},
        {"a largest width, an infinite largest height", {.maxWidth = 40, .maxHeight = infinity}, {120, 0, fit}},
        {"a smallest height only", {.minHeight = 10}, {0, 30, fit}},
        {"wider than the screen", {.width = 2000}, {1290, 0, fit}},
        {"nothing known", {}, {0, 0, fit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pixelSlotOf(c.source), c.slot);
    }
}

// A picture is decoded to its slot's pixels, kept by address and slot, and its download ends with the view.
TEST_F(ImageServer, aPictureIsDecodedForItsSlotKeptAndDroppedWithItsView) {
    ImageLoader::forgetDecoded();
    server.on("GET", "/big.jpg", testsupport::TestAnswer{.body = bigJpegBytes(2400), .contentType = "image/jpeg"});
    const auto loaded = [&](PixelSlot slot) {
        auto model = RemoteImageModel::make(server.url("/big.jpg"), std::nullopt, std::nullopt, slot);
        EXPECT_EQ(settle(model), Stage::primary);
        return model->image.get();
    };
    const auto logo = loaded({72, 72});
    ASSERT_TRUE(logo && logo->raster);
    EXPECT_EQ(logo->raster->width(), 72);
    EXPECT_EQ(logo->raster->height(), 72);
    EXPECT_EQ(server.requestsTo("/big.jpg").size(), 1u);
    // The same address for the same slot comes from the cache; another slot is decoded for itself.
    EXPECT_EQ(loaded({72, 72})->raster, logo->raster);
    EXPECT_EQ(server.requestsTo("/big.jpg").size(), 1u);
    EXPECT_EQ(loaded({300, 150})->raster->width(), 300);
    EXPECT_EQ(server.requestsTo("/big.jpg").size(), 2u);
    // Fitted there, it is made no larger than the slot's tighter side draws it: a slot of its own.
    EXPECT_EQ(loaded({300, 150, platform::ContentMode::fit})->raster->width(), 150);
    EXPECT_EQ(loaded({96, 2796, platform::ContentMode::fit})->raster->height(), 96);
    EXPECT_EQ(server.requestsTo("/big.jpg").size(), 4u);
    // A slot fixed on one axis covers that axis only; a slot of no known axis keeps the picture within the largest
    // screen, and so does an open axis: a banner in a slot of fixed height is made no wider than the screen shows it.
    const auto wide = loaded({96, 0});
    EXPECT_EQ(wide->raster->width(), 96);
    EXPECT_EQ(wide->raster->height(), 96);
    EXPECT_EQ(loaded({0, 72})->raster->height(), 72);
    EXPECT_EQ(loaded({0, 0})->raster->width(), 1290);
    struct Banner {
        const char* path;
        int width, height;
        platform::Size made;
    };
    const Banner banners[] = {{"/banner.jpg", 8000, 500, {1290, 80}}, {"/panorama.jpg", 6000, 1000, {1290, 215}}};
    for (const Banner& b : banners) {
        SCOPED_TRACE(b.path);
        platform::RasterImage flat(b.width, b.height, std::vector<std::uint8_t>(std::size_t(b.width) * b.height * 4, 90));
        server.on("GET", b.path, testsupport::TestAnswer{.body = *platform::encodeJpeg(flat, 0.5)});
        auto model = RemoteImageModel::make(server.url(b.path), std::nullopt, std::nullopt, PixelSlot{0, 585});
        ASSERT_EQ(settle(model), Stage::primary);
        const auto banner = model->image.get();
        EXPECT_EQ(banner->size(), b.made);
    }

    // A vector picture is rendered for its slot as it is decoded, off the main thread: drawn at the slot's size it is
    // not rendered again. It holds its document beside its raster.
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                            "<rect width='16' height='16' fill='#0a7'/></svg>";
    server.on("GET", "/logo.svg", testsupport::TestAnswer{.body = svg, .contentType = "image/svg+xml"});
    auto vectorModel = RemoteImageModel::make(server.url("/logo.svg"), std::nullopt, std::nullopt, PixelSlot{96, 0});
    ASSERT_EQ(settle(vectorModel), Stage::primary);
    const platform::ScaledImage vector = *vectorModel->image.get();
    ASSERT_TRUE(vector.raster && vector.vector);
    EXPECT_EQ(vector.raster->width(), 96);
    EXPECT_EQ(vector.pictureFor(96, 96), vector.raster);
    EXPECT_EQ(vector.byteCount(), std::size_t(96 * 96 * 4) + svg.size());

    // A view gone while its picture is on its way takes the download with it.
    expectTheDownloadGoesWithItsRows("/slow.png", 1);
    ImageLoader::forgetDecoded();
}

// Rows asking for one picture at once share its one download and decode: the picture is counted once, and it is the
// same for every row. A row gone meanwhile leaves the download to the others; the last one gone takes it with it.
TEST_F(ImageServer, rowsAskingForOnePictureAtOnceShareItsDownloadAndDecode) {
    ImageLoader::forgetDecoded();
    server.on("GET", "/shared.jpg", testsupport::TestAnswer{.body = bigJpegBytes(600), .contentType = "image/jpeg"});
    const auto askedAtOnce = [&](int rows) {
        std::vector<std::shared_ptr<RemoteImageModel>> list;
        for (int i = 0; i < rows; ++i)
            list.push_back(RemoteImageModel::make(server.url("/shared.jpg"), std::nullopt, std::nullopt, {72, 72}));
        return list;
    };
    server.hold("GET", "/shared.jpg");
    auto rows = askedAtOnce(5);
    testsupport::settleUntil([&] { return server.requestsTo("/shared.jpg").size() == 1; });
    rows.pop_back();
    server.release("GET", "/shared.jpg");
    for (const auto& row : rows) ASSERT_EQ(settle(row), Stage::primary);
    testsupport::settleRequests();
    EXPECT_EQ(server.requestsTo("/shared.jpg").size(), 1u);
    const auto picture = rows.front()->image.get()->raster;
    for (const auto& row : rows) EXPECT_EQ(row->image.get()->raster, picture);
    EXPECT_EQ(ImageLoader::decodedBytes(), std::size_t(72 * 72 * 4));

    ImageLoader::forgetDecoded();
    expectTheDownloadGoesWithItsRows("/shared.jpg", 3);
    // A row asking again at once starts a download of its own: the end of the cancelled one is not its answer.
    server.hold("GET", "/shared.jpg");
    rows = askedAtOnce(1);
    testsupport::settleUntil([&] { return server.requestsTo("/shared.jpg").size() == 3; });
    rows = askedAtOnce(1);
    platform::MainQueue::shared().runUntilIdle();
    server.release("GET", "/shared.jpg");
    EXPECT_EQ(settle(rows.front()), Stage::primary);
    EXPECT_EQ(server.requestsTo("/shared.jpg").size(), 4u);
    ImageLoader::forgetDecoded();
}

// Rows that scroll away while their picture is being decoded leave the decode to end in the cache: rows coming back,
// before it ends or after, find it and fetch and decode nothing again. Every worker is held, so each decode waits in
// the pool's queue, where it is counted; the picture host counts the downloads.
TEST_F(ImageServer, aPictureDecodedAfterItsRowsLeftIsKeptForThemToComeBack) {
    ImageLoader::forgetDecoded();
    testsupport::PictureHost pictures;
    const auto decodesWaiting = [] { return platform::WorkerPool::shared().load().queued; };
    const auto rowsOf = [](const std::string& url, int count) {
        std::vector<std::shared_ptr<RemoteImageModel>> list;
        for (int i = 0; i < count; ++i)
            list.push_back(RemoteImageModel::make(url, std::nullopt, std::nullopt, PixelSlot{72, 72}));
        return list;
    };
    const auto shown = [](const std::vector<std::shared_ptr<RemoteImageModel>>& list) {
        return std::ranges::all_of(list, [](const auto& row) { return row->image.get().has_value(); });
    };
    const int threads = int(platform::WorkerPool::shared().load().threads);

    // Back while the decode runs: they wait for it.
    const std::string groceries = std::string(mediaBaseUrl) + "Groceries.png";
    std::optional<testsupport::HeldWorkers> held(std::in_place, threads);
    auto rows = rowsOf(groceries, 3);
    testsupport::settleUntil([&] { return decodesWaiting() == 1; });
    rows.clear();
    testsupport::settleRequests();
    rows = rowsOf(groceries, 2);
    testsupport::settleRequests();
    EXPECT_EQ(pictures.served(), 1u);
    EXPECT_EQ(decodesWaiting(), 1u);
    held.reset();
    testsupport::settleUntil([&] { return shown(rows); });
    EXPECT_EQ(pictures.served(), 1u);
    EXPECT_EQ(rows.front()->image.get()->raster, rows.back()->image.get()->raster);

    // Back after it ended: it was kept, and is shown with every worker still held.
    const std::string coffee = std::string(mediaBaseUrl) + "Coffee.png";
    held.emplace(threads);
    rows = rowsOf(coffee, 3);
    testsupport::settleUntil([&] { return decodesWaiting() == 1; });
    rows.clear();
    testsupport::settleRequests();
    held.reset();
    testsupport::settleRequests();
    held.emplace(threads);
    rows = rowsOf(coffee, 2);
    testsupport::settleRequests();
    EXPECT_TRUE(shown(rows));
    EXPECT_EQ(pictures.served(), 2u);
    EXPECT_EQ(decodesWaiting(), 0u);
    held.reset();
    ImageLoader::forgetDecoded();
}

// The sizes a vector picture is drawn at are part of what the cache holds: its entry costs more as a size comes and
// less as one is dropped, and the least recently used pictures leave when the total passes the budget.
TEST_F(ImageServer, theCacheCountsTheSizesDrawnFromAVectorPictureAndEvictsByThem) {
    ImageLoader::forgetDecoded();
    server.on("GET", "/photo.jpg", testsupport::TestAnswer{.body = bigJpegBytes(2400), .contentType = "image/jpeg"});
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                            "<rect width='16' height='16' fill='#0a7'/></svg>";
    server.on("GET", "/logo.svg", testsupport::TestAnswer{.body = svg, .contentType = "image/svg+xml"});
    const auto loaded = [&](const std::string& path, PixelSlot slot) {
        auto model = RemoteImageModel::make(server.url(path), std::nullopt, std::nullopt, slot);
        EXPECT_EQ(settle(model), Stage::primary);
        return *model->image.get();
    };
    const std::size_t photo = loaded("/photo.jpg", {1000, 1000}).byteCount();
    const platform::ScaledImage logo = loaded("/logo.svg", {16, 16});
    ASSERT_TRUE(logo.vector);
    const std::size_t own = 16 * 16 * 4 + svg.size();
    EXPECT_EQ(logo.byteCount(), own);
    EXPECT_EQ(ImageLoader::decodedBytes(), photo + own);
    const auto drawnAt = [&](int side) {
        logo.pictureFor(side, side);
        platform::MainQueue::shared().runUntil([&] { return logo.pictureFor(side, side)->width() == side; });
        testsupport::settleRequests();
    };

    drawnAt(1500);
    EXPECT_EQ(ImageLoader::decodedBytes(), photo + own + 1500 * 1500 * 4);
    // Past the budget: the photo, used longest ago, leaves; the logo with its sizes stays.
    drawnAt(1200);
    EXPECT_EQ(ImageLoader::decodedBytes(), own + (1500 * 1500 + 1200 * 1200) * 4);
    // A fifth size drops the one drawn longest ago, and the logo costs that much less.
    for (const int side : {100, 110, 120}) drawnAt(side);
    EXPECT_EQ(ImageLoader::decodedBytes(), own + (1200 * 1200 + 100 * 100 + 110 * 110 + 120 * 120) * 4);
    EXPECT_EQ(logo.byteCount(), ImageLoader::decodedBytes());

    // The logo is still kept; the photo is downloaded again.
    loaded("/logo.svg", {16, 16});
    EXPECT_EQ(server.requestsTo("/logo.svg").size(), 1u);
    loaded("/photo.jpg", {1000, 1000});
    EXPECT_EQ(server.requestsTo("/photo.jpg").size(), 2u);
    ImageLoader::forgetDecoded();
}

}  // namespace
}  // namespace vesk
