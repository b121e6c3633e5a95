# ndk-build glue for SDL's android-project template: copy this file to app/jni/src/Android.mk and
# make app/jni/src/quillby a link to (or copy of) this repository. It builds the library "main"
# that SDLActivity loads. Not built on the project's machines (they have no NDK): a starting point
# for a machine with NDK r25 or later.
#
# The libraries below besides SDL's own come as prebuilt modules of the project (one
# PREBUILT_SHARED_LIBRARY or PREBUILT_STATIC_LIBRARY block each, with its headers in
# LOCAL_EXPORT_C_INCLUDES): ICU (icuuc, icui18n), libcurl with OpenSSL (curl, ssl, crypto),
# SQLite (sqlite3) and pugixml; nlohmann/json is header-only (NLOHMANN_JSON_INCLUDE).
LOCAL_PATH := $(call my-dir)

include $(CLEAR_VARS)
LOCAL_MODULE := main

QUILLBY_ROOT := $(LOCAL_PATH)/quillby
# The web's backends (Web*.cpp) live in the backend folders only; services/WebProtocolManager is
# game code and stays.
QUILLBY_BACKEND_FOLDERS := engine platform app
QUILLBY_GAME_FOLDERS := catalogue board data gameui collection playscreen services settings startup tutorial
QUILLBY_SOURCES := \
  $(foreach d,$(QUILLBY_BACKEND_FOLDERS),$(shell find $(QUILLBY_ROOT)/$(d) -name '*.cpp' -not -name 'Web*.cpp')) \
  $(foreach d,$(QUILLBY_GAME_FOLDERS),$(shell find $(QUILLBY_ROOT)/$(d) -name '*.cpp'))
LOCAL_SRC_FILES := $(QUILLBY_SOURCES:$(LOCAL_PATH)/%=%)

LOCAL_C_INCLUDES := $(QUILLBY_ROOT) $(NLOHMANN_JSON_INCLUDE)
LOCAL_CPP_FEATURES := exceptions rtti
LOCAL_CPPFLAGS := -std=c++20 -fconstexpr-steps=1000000000 -DQUILLBY_VERSION=\"0.1.0\"
LOCAL_SHARED_LIBRARIES := SDL2 SDL2_image SDL2_ttf SDL2_mixer icuuc icui18n curl ssl crypto
LOCAL_STATIC_LIBRARIES := sqlite3 pugixml
LOCAL_LDLIBS := -llog -landroid
include $(BUILD_SHARED_LIBRARY)
