/*
 * Checks that one DownloadImages call fetches an icon and a cover from the fixture's fake server
 * and reports both through a single callback. A picture that fails arrives as a null texture and
 * does not affect the other one. Frames have to be stepped until the callback comes, since the
 * tests wait for the result instead of reading it on return.
 */
#include "social/facebook/FacebookImageDownloader.h"

#include "SocialFixture.h"

namespace {

class FacebookImageDownloaderTest : public SocialFixture {
protected:
    size_t PictureRequests() {
        // The list is shared with the fake server and guarded by its mutex.
        std::lock_guard lock(fake.mutex);
        return fake.pictureRequests.size();
    }
};

TEST_F(FacebookImageDownloaderTest, AFailedPictureIsHandedOnAsNoneAndTheCallbackStillComes) {
    struct Case {
        const char* name;
        std::string icon, cover;
        bool iconLoads, coverLoads;
    };
    const Case cases[] = {
        {"both load", fake.server.Url("/pictures/1/picture"), fake.server.Url("/pictures/2/picture"), true, true},
        {"the cover is missing", fake.server.Url("/pictures/1/picture"), fake.server.Url("/missing.png"), true, false},
        {"the icon is not found", fake.server.Url("/pictures/x/picture"), fake.server.Url("/pictures/2/picture"), false,
         true},
        {"the cover does not decode", fake.server.Url("/pictures/1/picture"), fake.server.Url("/garbage.png"), true,
         false},
        {"an address that is none", "::", fake.server.Url("/pictures/2/picture"), false, true},
    };
    for (const Case& c : cases) {
        int calls = 0;
        FacebookImageDownloader::Texture icon, cover;
        FacebookImageDownloader::DownloadImages(c.icon, c.cover, [&](auto i, auto k) {
            ++calls;
            icon = i;
            cover = k;
        });
        ASSERT_TRUE(StepUntil([&] { return calls > 0; })) << c.name;
        // StepUntil stops at the first callback; two more frames give a wrong second one time to
        // arrive and be counted.
        Frames(2);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(icon != nullptr, c.iconLoads) << c.name;
        EXPECT_EQ(cover != nullptr, c.coverLoads) << c.name;
        if (icon) {
            EXPECT_EQ(icon->width(), 2) << c.name;
        }
    }
}

TEST_F(FacebookImageDownloaderTest, TheSameAddressTwiceGivesTwoDownloadsAndTwoTextures) {
    const std::string address = fake.server.Url("/pictures/7/picture");
    FacebookImageDownloader::Texture icon, cover;
    bool done = false;
    FacebookImageDownloader::DownloadImages(address, address, [&](auto i, auto k) {
        icon = i;
        cover = k;
        done = true;
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // Equal addresses are not merged: the server sees two requests, and the icon and the cover are
    // separate textures.
    EXPECT_EQ(PictureRequests(), 2u);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(icon, cover);
}

TEST_F(FacebookImageDownloaderTest, WithoutACallbackBothPicturesAreStillDownloaded) {
    FacebookImageDownloader::DownloadImages(fake.server.Url("/pictures/1/picture"),
                                            fake.server.Url("/pictures/2/picture"), {});
    // With an empty callback nothing reports back, so the server's request count is the evidence.
    EXPECT_TRUE(StepUntil([&] { return PictureRequests() == 2; }));
}

} // namespace
