#include "services/Cookie.h"

Cookie& Cookie::GetInstance() {
    static Cookie instance;
    return instance;
}
