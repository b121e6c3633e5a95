#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/DesktopDeviceInfo.h"
#include "platform/FileStore.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {
// The launcher keeps a reference to the list, so the list has to outlive every object that holds
// the launcher. The answer is what it reports as the outcome of each launch.
DesktopDeviceInfo::UrlLauncher Recorder(std::vector<std::string>& list, bool answer = true) {
    return [&list, answer](const std::string& url) {
        list.push_back(url);
        return answer;
    };
}
}  // namespace

TEST(DesktopDeviceInfo, DeviceIdIsStableAcrossInstances) {
    TempDir dir;
    // The object is a temporary that is gone after this statement, so the later one on the same
    // folder can only get the same id from disk.
    std::string first = DesktopDeviceInfo(dir.GetPath()).GetDeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DesktopDeviceInfo(dir.GetPath()).GetDeviceUniqueIdentifier(), first);

    TempDir other;
    EXPECT_NE(DesktopDeviceInfo(other.GetPath()).GetDeviceUniqueIdentifier(), first) << "each install has its own";
}

TEST(DesktopDeviceInfo, DamagedDeviceIdIsSetAsideAndReplaced) {
    TempDir dir;
    {
        // The inner block closes the stream, which puts the text on disk before the id is read.
        std::ofstream out(dir.File("device_id"));
        out << "not-an-id\n";
    }
    LogCapture log;
    std::string id = DesktopDeviceInfo(dir.GetPath()).GetDeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(log.ContainsError("DeviceInfo: damaged device id file"));
    // A second instance gets the same new id, so the replacement was stored and not just made up
    // for one run.
    EXPECT_EQ(DesktopDeviceInfo(dir.GetPath()).GetDeviceUniqueIdentifier(), id);
    // The name of the kept file has a varying ending, so it is searched by prefix. Exactly one is
    // expected: reading the id again must not set aside the good replacement.
    int asideCount = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.GetPath()))
        if (entry.path().filename().string().starts_with("device_id.damaged-")) {
            ++asideCount;
            EXPECT_EQ(FileStore::Read(entry.path()), "not-an-id\n");
        }
    EXPECT_EQ(asideCount, 1);
}

TEST(DesktopDeviceInfo, OpenUrlAcceptsOnlyWebAndMailLinks) {
    const std::vector<std::pair<std::string, bool>> caseList = {
        {"https://example.com/terms", true},
        {"http://example.com/", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:help@example.com?subject=Quillby%20Park&body=", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
        {"https://example.com/\nfile:///etc/passwd", false},
        {" https://example.com", false},
    };
    TempDir dir;
    std::vector<std::string> launched;
    DesktopDeviceInfo info(dir.GetPath(), "", Recorder(launched));
    std::vector<std::string> expected;
    for (auto& [url, isAccepted] : caseList) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_EQ(info.OpenUrl(url), isAccepted);
        // Accepted links are gathered in order and unchanged, so the comparison after the loop
        // also catches one that was altered or launched twice.
        if (isAccepted) expected.push_back(url);
        else EXPECT_TRUE(log.ContainsError("DeviceInfo: refused to open"));
    }
    EXPECT_EQ(launched, expected) << "refused links never reach the launcher";
}

TEST(DesktopDeviceInfo, LauncherFailureIsReported) {
    TempDir dir;
    std::vector<std::string> launched;
    // The link is valid, but the launcher answers false, and OpenUrl has to pass that on and log
    // it.
    DesktopDeviceInfo info(dir.GetPath(), "", Recorder(launched, false));
    LogCapture log;
    EXPECT_FALSE(info.OpenUrl("https://example.com"));
    EXPECT_TRUE(log.ContainsError("DeviceInfo: cannot open \"https://example.com\""));
}

// On Linux SDL_OpenURL starts xdg-open with the link as its one argument.
TEST(DesktopDeviceInfo, TheSystemOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    TempDir dir;
    // A stand-in xdg-open that writes its arguments, one per line, to a file.
    std::string script = dir.File("xdg-open");
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$QUILLBY_TEST_OPENED\".tmp\n"
               "mv \"$QUILLBY_TEST_OPENED\".tmp \"$QUILLBY_TEST_OPENED\"\n";
    }
    chmod(script.c_str(), 0755);
    ScopedEnv path("PATH", dir.GetPath() + ":/usr/bin:/bin");
    ScopedEnv opened("QUILLBY_TEST_OPENED", dir.File("opened"));

    const std::string url = "https://example.com/a b?x=$(touch " + dir.File("pwned") + ")&y=`id`;z";
    ASSERT_TRUE(DesktopDeviceInfo::LaunchWithSystem(url));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(dir.File("opened")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(FileStore::Read(dir.File("opened")), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST(DesktopDeviceInfo, LanguageFromLocale) {
    // The encoding after "." and the modifier after "@" don't affect the result, so "de_DE@euro"
    // is still German. For Chinese the region or script decides: CN is simplified, TW, HK and Hant
    // are traditional, and a bare "zh" stays general. The "C" and "POSIX" locales name no language
    // and give Unknown, as do empty and unrecognised texts.
    const std::vector<std::pair<const char*, SystemLanguage>> caseList = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"th_TH", SystemLanguage::Thai},
        {"ja", SystemLanguage::Japanese},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"he_IL.UTF-8", SystemLanguage::Hebrew},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (auto& [locale, language] : caseList)
        EXPECT_EQ(DesktopDeviceInfo::LanguageFromLocale(locale), language) << locale;
}

TEST(DesktopDeviceInfo, SystemLanguageFollowsTheLocaleEnvironment) {
    TempDir dir;
    {
        ScopedEnv all("LC_ALL", "ko_KR.UTF-8");
        ScopedEnv lang("LANG", "en_US.UTF-8");
        EXPECT_EQ(DesktopDeviceInfo(dir.GetPath()).GetSystemLanguage(), SystemLanguage::Korean) << "LC_ALL wins";
    }
    {
        ScopedEnv all("LC_ALL", std::nullopt);
        ScopedEnv messages("LC_MESSAGES", std::nullopt);
        ScopedEnv language("LANGUAGE", std::nullopt);
        ScopedEnv lang("LANG", "th_TH.UTF-8");
        EXPECT_EQ(DesktopDeviceInfo(dir.GetPath()).GetSystemLanguage(), SystemLanguage::Thai);
    }
    {
        // The system's list (on Linux SDL reads LANG, then LANGUAGE): its first known language.
        ScopedEnv all("LC_ALL", std::nullopt);
        ScopedEnv messages("LC_MESSAGES", std::nullopt);
        ScopedEnv language("LANGUAGE", "xx_YY:zh_TW:en");
        ScopedEnv lang("LANG", std::nullopt);
        EXPECT_EQ(DesktopDeviceInfo(dir.GetPath()).GetSystemLanguage(), SystemLanguage::ChineseTraditional);
    }
}

TEST(DesktopDeviceInfo, LanguageFromLocaleListTakesTheFirstKnownLanguage) {
    EXPECT_EQ(DesktopDeviceInfo::LanguageFromLocaleList({"xx", "pt_BR", "ko_KR"}), SystemLanguage::Portuguese);
    EXPECT_EQ(DesktopDeviceInfo::LanguageFromLocaleList({"zh_Hant", "en"}), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(DesktopDeviceInfo::LanguageFromLocaleList({"C", "xx_YY"}), SystemLanguage::Unknown);
    EXPECT_EQ(DesktopDeviceInfo::LanguageFromLocaleList({}), SystemLanguage::Unknown);
}

TEST(DesktopDeviceInfo, DeviceFacts) {
    TempDir dir;
    DesktopDeviceInfo info(dir.GetPath(), "2.3.4");
    EXPECT_EQ(info.GetPlatform(), PlatformKind::Other);
    EXPECT_EQ(info.GetAppVersion(), "2.3.4");
    // Without a version argument the value built into the program is used.
    EXPECT_EQ(DesktopDeviceInfo(dir.GetPath()).GetAppVersion(), QUILLBY_VERSION);
    EXPECT_TRUE(info.GetOperatingSystem().starts_with("Linux "));
    // These two differ from machine to machine, so the test only asks that they aren't empty.
    EXPECT_FALSE(info.GetDeviceModel().empty());
    EXPECT_FALSE(info.GetDeviceName().empty());
}
