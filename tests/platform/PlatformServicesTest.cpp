/*
 * Checks which service PlatformServices hands out and that its Update reaches the installed ones.
 * With nothing installed a getter returns the desktop implementation; an installed service takes
 * its place until null is installed. These choices and the data folder are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "platform/DataFolder.h"
#include "platform/DesktopAdService.h"
#include "platform/DesktopDeviceInfo.h"
#include "platform/DesktopGameServices.h"
#include "platform/FakeAdService.h"
#include "platform/FakeGameServices.h"
#include "platform/PlatformServices.h"
#include "tests/support/TempDir.h"

namespace {
struct PlatformServicesFixture : ::testing::Test {
    void SetUp() override {
        // Clears whatever an earlier test left installed, so that the defaults are really being
        // tested.
        PlatformServices::UninstallAll();
        DataFolder::Set(dir.GetPath());
    }
    void TearDown() override {
        PlatformServices::UninstallAll();
        // The folder setting is cleared while dir still exists, as members are destroyed after
        // TearDown.
        DataFolder::Set({});
    }
    TempDir dir;
};
}  // namespace

TEST_F(PlatformServicesFixture, DesktopImplementationsByDefault) {
    EXPECT_NE(dynamic_cast<DesktopGameServices*>(&PlatformServices::GetGameServices()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopAdService*>(&PlatformServices::GetAdService()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopDeviceInfo*>(&PlatformServices::GetDeviceInfo()), nullptr);
    EXPECT_EQ(&PlatformServices::GetAdService(), &PlatformServices::GetAdService()) << "one instance";
    // The default desktop services keep their files in the data folder set by the app.
    PlatformServices::GetDeviceInfo().GetDeviceUniqueIdentifier();
    EXPECT_TRUE(std::filesystem::exists(dir.File("device_id")));
}

TEST_F(PlatformServicesFixture, InstalledServicesAreUsedAndPumpedByUpdate) {
    auto fakeServices = std::make_unique<FakeGameServices>();
    auto fakeAds = std::make_unique<FakeAdService>();
    // Plain pointers are kept because the moves below hand ownership to PlatformServices. The ads
    // pointer must not be used after the null install further down.
    FakeGameServices* services = fakeServices.get();
    FakeAdService* ads = fakeAds.get();
    PlatformServices::InstallGameServices(std::move(fakeServices));
    PlatformServices::InstallAdService(std::move(fakeAds));
    EXPECT_EQ(&PlatformServices::GetGameServices(), services);

    services->QueueAuthenticateAnswer(true);
    bool signedIn = false;
    PlatformServices::GetGameServices().Authenticate([&](bool ok) { signedIn = ok; });
    int opened = 0;
    RewardedVideoEvents events;
    events.onOpened = [&] { ++opened; };
    ads->SetRewardedVideoEvents(events);
    ads->SetRewardedVideoShowScript({FakeAdService::VideoEvent::Opened});
    PlatformServices::GetAdService().ShowRewardedVideo();

    // A single Update has to serve both fakes, as each holds its answer back until it is updated.
    PlatformServices::Update(1.0f / 60.0f);
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(opened, 1);

    PlatformServices::InstallAdService(nullptr);
    EXPECT_NE(dynamic_cast<DesktopAdService*>(&PlatformServices::GetAdService()), nullptr)
        << "uninstalling goes back to the desktop default";
}
