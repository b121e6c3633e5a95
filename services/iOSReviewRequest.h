#pragma once
// The platform hook for the store review prompt: on iOS the system is asked to show its prompt;
// on every other platform nothing happens but a log line.
class iOSReviewRequest {
public:
    static void Request();
};
