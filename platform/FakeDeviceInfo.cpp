/*
 * Records every link before answering, so a refused one is listed too.
 */
#include "platform/FakeDeviceInfo.h"

bool FakeDeviceInfo::OpenUrl(const std::string& url) {
    _openedUrlList.push_back(url);
    return _openUrlAnswer;
}
