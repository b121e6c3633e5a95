#pragma once
// The uniform random numbers the board's rules draw: a settlement's fee draws, the free tile of a
// new ride and the tier of the next ride. The game draws from the shared generator (Random);
// tests and tools may pass a generator of their own so that frames drawing elsewhere (visitors)
// do not change a game's course.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Range(int lo, int hi) = 0;  // lo <= r < hi; lo when hi <= lo
    virtual float Value() = 0;              // 0 <= r < 1
    // count draws of Value() in a row, into valueList; one call where a settlement draws many.
    virtual void Values(float* valueList, int count) {
        for (int k = 0; k < count; ++k) valueList[k] = Value();
    }

    // The shared generator of the game (engine Random).
    static RandomSource& GetSharedInstance();
};
