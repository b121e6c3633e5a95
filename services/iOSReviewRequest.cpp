#include "services/iOSReviewRequest.h"

#include "engine/util/Log.h"
#include "platform/PlatformServices.h"

void iOSReviewRequest::Request() {
    IDeviceInfo& device = PlatformServices::GetDeviceInfo();
    if (device.GetPlatform() != PlatformKind::IOS) {
        Log::Info("REVIEW: no store review prompt on this platform");
        return;
    }
    device.RequestStoreReview();
}
