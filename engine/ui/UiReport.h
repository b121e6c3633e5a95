#pragma once
// Measures what a player meets of the screen-space UI, as a store review checks it: every visible
// text label (size, colour, rect and, when the renderer keeps the last frame, the colour behind
// it and the WCAG contrast ratio against it) and every enabled, visible button (its hit area).
// Rects are in reference-canvas units (1125 x 2436, origin bottom left, y up); a point (pt) is
// kUnitsPerPoint units, as on a phone of 375 x 812 pt.
#include <string>
#include <vector>

#include "engine/util/Math.h"

class Text;

class UiReport {
public:
    static constexpr float kUnitsPerPoint = 3;

    struct Label {
        std::string _path;
        std::string _text;
        int _fontSize = 0;      // as set on the label
        float _canvasSize = 0;  // the size drawn (best fit applied) with the scales above it, canvas units
        float _points = 0;
        std::string _font;
        bool _isBold = false;  // the face's style name says Bold, Black or Heavy
        Color _color;          // text colour with the button tint, alpha with the groups' alpha
        Rect _rect;            // the label's rect
        Rect _textRect;        // the block the lines fill inside it
        bool _hasBackground = false;
        Color _background;    // the dominant colour just around the text in the last frame
        float _contrast = 0;  // of the text colour over the background, or over its outline (0 without one)
        bool _hasOutline = false;
        Color _outline;                  // the outline colour with the label's alpha
        float _outlineContrast = 0;      // of the outline over the background (0 without one)
        float _requiredContrast = 4.5f;  // WCAG AA: 3 for large text (14 pt bold, 18 pt regular)
    };
    struct Target {
        std::string _path;
        Rect _rect;  // bounds of the raycast graphics that send their presses to this button
        float _widthPoints = 0, _heightPoints = 0;
    };
    struct Report {
        std::vector<Label> _labelList;
        std::vector<Target> _targetList;
        float _safeTop = 0, _safeBottom = 0;  // the canvas's safe-area insets, canvas units
    };

    // Measures the canvases on screen now (the background from the last captured frame).
    static Report Measure();
    // One JSON line per label and per button.
    static std::vector<std::string> ToJsonLines(const Report& report);

    // WCAG 2 relative luminance of an sRGB colour (alpha ignored) and the contrast ratio, 1..21.
    static float RelativeLuminance(Color c);
    static float ContrastRatio(Color p, Color q);
    static float RequiredContrast(float points, bool isBold);
    // The colour behind a text block (view pixels, top-left origin, clipped to the frame): the most
    // common colour of the block and a ring around it, leaving out the pixels of the text's own
    // colour (the glyphs); colours quantized to 5 bits per channel, the winning bucket averaged.
    // When nearly every pixel has the text's colour, that colour (white on white reads 1:1).
    // An outlined label's outline colour (outline) is left out too.
    static bool DominantColorAround(const uint8_t* rgba, int width, int height, int pitch, const Rect& inner,
                                    float ring, Color text, Color& out, const Color* outline = nullptr);
};
