# ndk-build settings for SDL's android-project template (app/jni/Application.mk).
APP_ABI := arm64-v8a armeabi-v7a x86_64
APP_PLATFORM := android-21
APP_STL := c++_shared
