// The web text backend's JavaScript (WebTextBackend.cpp): line breaks and grapheme clusters
// from Intl.Segmenter, and fonts, widths and glyph pixels from Canvas 2D. The segmentation part
// (quillbyCreateTextSegmentation) is plain JavaScript that node runs as well, so
// web/checkbreaks.js checks the very code the page runs against the desktop's breaks.

// Line-break opportunities and grapheme clusters, as code point indices. Word segments give
// the places between words of scripts without spaces (Thai); the rules the desktop's line
// breaker applies and word segments lack are the pair table below (a reduced form of the
// Unicode line-breaking rules): no break before a space, closing punctuation, a mark or a
// kinsoku character, none after opening punctuation, none inside runs of letters and digits,
// and breaks between ideographs and kana.
function quillbyCreateTextSegmentation() {
  var segmenters = {};
  function segmenter(language, granularity) {
    var key = granularity + ' ' + language;
    if (!segmenters[key]) {
      var locales = [];
      try { if (language) locales = Intl.getCanonicalLocales(language); } catch (e) { locales = []; }
      segmenters[key] = new Intl.Segmenter(locales, {granularity: granularity});
    }
    return segmenters[key];
  }

  // Classes: the line-breaking classes the rules need.
  var SP = 1, CM = 2, OP = 3, CL = 4, CP = 5, EX = 6, IS = 7, NS = 8, QU = 9, HY = 10, BA = 11,
      PR = 12, PO = 13, NU = 14, ID = 15, SA = 16, AL = 17, SY = 18, GL = 19, IN = 20, H = 21;
  var table = {};
  function set(cls, chars) { for (var ch of chars) table[ch.codePointAt(0)] = cls; }
  set(OP, '([{\u00a1\u00bf\u2018\u201a\u201c\u201e\u3008\u300a\u300c\u300e\u3010\u3014\u3016\u3018\u301a\u301d' +
          '\uff08\uff3b\uff5b\uff5f\uff62');
  set(CL, '}\u3001\u3002\u3009\u300b\u300d\u300f\u3011\u3015\u3017\u3019\u301b\u301e\u301f\uff0c\uff0e\uff5d' +
          '\uff60\uff61\uff63\uff64\uff09');
  set(CP, ')]');
  set(EX, '!?\uff01\uff1f\u0e2f');
  set(IS, ',.:;\u037e\u0589\u060c\u2044\ufe10\ufe13\ufe14');
  set(SY, '/');
  // Kinsoku: small kana, the prolonged sound mark, iteration marks and middle dots never start a line.
  set(NS, '\u203c\u203d\u2047\u2048\u2049\u3005\u301c\u303b\u309b\u309c\u309d\u309e\u30a0\u30fb\u30fd\u30fe' +
          '\uff1a\uff1b\uff65\u30fc\uff70' +
          '\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308e\u3095\u3096' +
          '\u30a1\u30a3\u30a5\u30a7\u30a9\u30c3\u30e3\u30e5\u30e7\u30ee\u30f5\u30f6' +
          '\u31f0\u31f1\u31f2\u31f3\u31f4\u31f5\u31f6\u31f7\u31f8\u31f9\u31fa\u31fb\u31fc\u31fd\u31fe\u31ff' +
          '\uff67\uff68\uff69\uff6a\uff6b\uff6c\uff6d\uff6e\uff6f');
  set(QU, '"\'\u00ab\u00bb\u2019\u201b\u201d\u201f\u2039\u203a');
  set(HY, '-');
  set(BA, '\t\u00ad\u2010\u2012\u2013\u058a\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2008\u2009\u200a\u205f\u3000|');
  set(GL, '\u00a0\u202f\u2007\u2011\u0f08\u0f0c\u0f12\u035c\u035d\u035e\u035f\u0360\u0361\u0362\u034f\u2060\ufeff');
  set(PR, '+$\\\u00a3\u00a5\u00b1\u20ac\u20a9\u2116\u2212\u2213\uff04\uff0b\uffe1\uffe5\uffe6');
  set(PO, '%\u00a2\u00b0\u2030\u2031\u2032\u2033\u2103\u2109\uff05\uffe0');
  set(IN, '\u2024\u2025\u2026\ufe19');
  var markRe = /\p{M}/u, thaiRe = /\p{Script=Thai}/u, digitRe = /\p{Nd}/u;
  function classOf(c) {
    var cls = table[c];
    if (cls) return cls;
    if (c === 0x20) return SP;
    if (c === 0x200d || c === 0x200c) return CM;
    var ch = String.fromCodePoint(c);
    if (c >= 0x300 && markRe.test(ch)) return CM;
    if (c >= 0x30 && c <= 0x39) return NU;
    if ((c >= 0x2e80 && c <= 0x2fff) || (c >= 0x3040 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x4dbf) ||
        (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff01 && c <= 0xff5a) ||
        (c >= 0x3000 && c <= 0x303f) || (c >= 0x31c0 && c <= 0x31ef) || (c >= 0x20000 && c <= 0x3fffd))
      return ID;
    // Pictographs break like ideographs; skin-tone modifiers stay with their emoji.
    if (c >= 0x1f3fb && c <= 0x1f3ff) return CM;
    if ((c >= 0x1f000 && c <= 0x1faff) || (c >= 0x2600 && c <= 0x27bf) || (c >= 0x2b00 && c <= 0x2bff)) return ID;
    if ((c >= 0xac00 && c <= 0xd7a3) || (c >= 0x1100 && c <= 0x11ff)) return H;
    if (c >= 0xe00 && c <= 0xe7f && thaiRe.test(ch)) return digitRe.test(ch) ? NU : SA;
    if (c >= 0x80 && digitRe.test(ch)) return NU;
    return AL;
  }
  var letters = {};
  letters[AL] = letters[NU] = letters[SA] = true;

  // Whether a line may break between a character of class `before` (after any spaces, which
  // `spaced` says) and one of class `after`.
  function mayBreak(before, spaced, after) {
    if (after === SP || after === CM || after === GL) return false;
    if (after === CL || after === CP || after === EX || after === IS || after === SY) return false;
    if (before === OP) return false;
    if (before === QU && after === OP) return false;
    if ((before === CL || before === CP) && after === NS) return false;
    if (spaced) return true;
    if (after === QU || before === QU) return false;
    if (before === GL) return false;
    if (after === NS || after === BA || after === HY || after === IN) return false;
    if (before === HY && after === NU) return false;
    if (before === PR && (after === NU || after === ID || after === AL || after === OP || after === H)) return false;
    if ((after === PO || after === PR) && (before === NU || before === AL || before === CL || before === CP || before === SA)) return false;
    if (after === PO && before === ID) return false;
    if (before === PO && (after === NU || after === AL || after === OP)) return false;
    if (before === IS && (after === NU || after === AL)) return false;
    if ((before === NU || before === AL) && after === OP) return false;
    if (before === CP && (after === NU || after === AL)) return false;
    if (letters[before] && letters[after]) return null;  // within a word: the word segments decide
    return true;
  }

  function codePoints(text) {
    var codes = [], units = [];  // code points, and the code point index of each UTF-16 unit
    for (var i = 0; i < text.length; ) {
      var c = text.codePointAt(i), n = c > 0xffff ? 2 : 1;
      for (var k = 0; k < n; ++k) units.push(codes.length);
      codes.push(c);
      i += n;
    }
    units.push(codes.length);
    return {codes: codes, units: units};
  }

  function lineBreaks(text, language) {
    var cp = codePoints(text), codes = cp.codes, n = codes.length;
    var words = {};
    for (var s of segmenter(language, 'word').segment(text)) words[cp.units[s.index]] = true;
    var breaks = [];
    var before = 0, spaced = false, base = 0;
    for (var i = 0; i < n; ++i) {
      var cls = classOf(codes[i]);
      if (i > 0 && codes[i - 1] !== 0x200d) {  // nothing breaks after a zero-width joiner
        var allowed = mayBreak(before, spaced, cls);
        if (allowed === null) allowed = before === SA && cls === SA && words[i] === true && base === SA;
        if (allowed) breaks.push(i);
      }
      if (cls === SP) {
        spaced = true;
      } else if (cls === CM && i > 0) {
        // A mark takes the class of its base.
      } else {
        before = cls;
        base = cls;
        spaced = false;
      }
    }
    if (n > 0) breaks.push(n);
    return breaks;
  }

  function clusterBoundaries(text) {
    var cp = codePoints(text), out = [];
    for (var s of segmenter('', 'grapheme').segment(text)) if (s.index > 0) out.push(cp.units[s.index]);
    if (cp.codes.length > 0) out.push(cp.codes.length);
    return out;
  }

  return {lineBreaks: lineBreaks, clusterBoundaries: clusterBoundaries};
}

// The calls of WebTextBackend.cpp. Fonts are FontFaces made from the bundled files' bytes (a
// binary FontFace is ready at once, before any frame draws with it); widths and pixels come
// from one reused 2D canvas (an OffscreenCanvas where there is one).
var quillbyTextLibrary = {
  $QuillbyText: {
    createSegmentation: quillbyCreateTextSegmentation,
    segmentation: null,
    canvas: null,
    context: null,
    letters: null,  // made at run time: the library's serializer drops regular expressions
    text: function() {
      if (!QuillbyText.segmentation) QuillbyText.segmentation = QuillbyText.createSegmentation();
      return QuillbyText.segmentation;
    },
    draw: function(width, height) {
      if (!QuillbyText.canvas) {
        QuillbyText.canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(width, height)
                                                                  : document.createElement('canvas');
        QuillbyText.context = null;
      }
      var canvas = QuillbyText.canvas;
      if (canvas.width < width || canvas.height < height || !QuillbyText.context) {
        canvas.width = Math.max(canvas.width, width);
        canvas.height = Math.max(canvas.height, height);
        QuillbyText.context = canvas.getContext('2d', {willReadFrequently: true});
        QuillbyText.currentFont = '';  // a resized canvas starts from the default state
      }
      return QuillbyText.context;
    },
    currentFont: '',
    // Sets the context's font only when it changes (parsing a font string is not free).
    useFont: function(context, family, pixelSize) {
      var font = pixelSize + 'px "' + family + '"';
      if (font !== QuillbyText.currentFont) {
        context.font = font;
        QuillbyText.currentFont = font;
      }
    },
    // Code point indices into the int32 buffer at out; the count, or -1 when it does not fit.
    put: function(list, out, capacity) {
      if (list.length > capacity) return -1;
      for (var i = 0; i < list.length; ++i) HEAP32[(out >> 2) + i] = list[i];
      return list.length;
    },
  },

  quillby_text_add_font__deps: ['$QuillbyText'],
  quillby_text_add_font: function(family, data, size) {
    try {
      var face = new FontFace(UTF8ToString(family), HEAPU8.slice(data, data + size).buffer);
      if (face.status === 'error') return 0;
      (typeof self !== 'undefined' && self.fonts ? self.fonts : document.fonts).add(face);
      if (face.status !== 'loaded') {
        // A browser that parses binary faces in the background: labels lay out again once it has.
        face.load().then(function() { Module['_quillby_text_font_loaded'](); }, function(e) {
          console.error('TEXT: the browser refuses the font "' + face.family + '": ' + e);
        });
      }
      return 1;
    } catch (e) {
      console.error('TEXT: the browser refuses the font "' + UTF8ToString(family) + '": ' + e);
      return 0;
    }
  },

  quillby_text_measure__deps: ['$QuillbyText'],
  quillby_text_measure: function(family, pixelSize, text) {
    var context = QuillbyText.draw(1, 1);
    QuillbyText.useFont(context, UTF8ToString(family), pixelSize);
    return context.measureText(UTF8ToString(text)).width;
  },

  quillby_text_is_letter__deps: ['$QuillbyText'],
  quillby_text_is_letter: function(code) {
    if (!QuillbyText.letters) QuillbyText.letters = new RegExp('\\p{L}', 'u');
    return QuillbyText.letters.test(String.fromCodePoint(code)) ? 1 : 0;
  },

  quillby_text_line_breaks__deps: ['$QuillbyText'],
  quillby_text_line_breaks: function(text, language, out, capacity) {
    try {
      return QuillbyText.put(QuillbyText.text().lineBreaks(UTF8ToString(text), UTF8ToString(language)), out, capacity);
    } catch (e) {
      console.error('TEXT: no line breaks for "' + UTF8ToString(language) + '": ' + e);
      return -1;
    }
  },

  quillby_text_clusters__deps: ['$QuillbyText'],
  quillby_text_clusters: function(text, out, capacity) {
    try {
      return QuillbyText.put(QuillbyText.text().clusterBoundaries(UTF8ToString(text)), out, capacity);
    } catch (e) {
      console.error('TEXT: no grapheme clusters: ' + e);
      return -1;
    }
  },

  quillby_text_begin__deps: ['$QuillbyText'],
  quillby_text_begin: function(width, height) {
    var context = QuillbyText.draw(width, height);
    context.clearRect(0, 0, width, height);
    context.fillStyle = '#ffffff';
    context.textBaseline = 'alphabetic';
    context.textAlign = 'left';
  },

  quillby_text_fill__deps: ['$QuillbyText'],
  quillby_text_fill: function(family, pixelSize, text, x, y) {
    var context = QuillbyText.context;
    QuillbyText.useFont(context, UTF8ToString(family), pixelSize);
    context.fillText(UTF8ToString(text), x, y);
  },

  // White coverage in the alpha channel, as the desktop's rasterizer gives it.
  quillby_text_end__deps: ['$QuillbyText'],
  quillby_text_end: function(width, height, out) {
    var pixels = QuillbyText.context.getImageData(0, 0, width, height).data;
    var target = HEAPU8.subarray(out, out + width * height * 4);
    for (var i = 0; i < pixels.length; i += 4) {
      target[i] = target[i + 1] = target[i + 2] = 255;
      target[i + 3] = pixels[i + 3];
    }
  },
};

if (typeof mergeInto === 'function') mergeInto(LibraryManager.library, quillbyTextLibrary);
if (typeof module !== 'undefined' && module.exports) module.exports = {quillbyCreateTextSegmentation: quillbyCreateTextSegmentation};
