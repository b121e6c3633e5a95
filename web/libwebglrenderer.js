// Pictures for the WebGL renderer (engine/render/WebGlRenderer.cpp), drawn by the browser from
// the SVG files of the preloaded assets. Once the data packages are in the file system, and
// before main runs (a run dependency holds it back), the pictures are decoded as a few sheets: one
// SVG document per group of pictures, each picture a nested <svg> at its own place with its ids
// prefixed. The browser decodes one document per sheet far faster than one per picture (380
// separate images take seconds, 24 sheets a few hundred ms), and a sheet of this size still draws
// a part quickly. A picture is rasterized on demand at the size the renderer asks for into a
// canvas, read back and copied into a texture region, premultiplied, with a border of one pixel
// copied from its edges; pictures are drawn as the desktop draws them (see asOnDesktop). A picture outside the sheets (a
// file the packages did not bring) is decoded alone when first asked for and drawn once ready.
mergeInto(LibraryManager.library, {
  $QuillbyPictures: {
    kPerSheet: 16,
    kSheetWidth: 4096,  // user units; pictures wider than this get a sheet row of their own
    kGap: 4,            // between pictures, so filtering at an edge never reaches a neighbour
    pictures: {},       // file system path -> {img, x, y, w, h, state: 0 decoding, 1 ready, 2 undecodable}
    canvas: null,
    context: null,
    pending: 0,
    startMs: 0,
    decodeMs: 0,        // from the first sheet's start to the last one's end
    sheetCount: 0,

    // Width and height of a root <svg ...> tag (plain numbers or px, else the viewBox).
    size: function(tag) {
      var attr = function(name) {
        var m = new RegExp('\\s' + name + '\\s*=\\s*["\']([^"\']*)["\']').exec(tag);
        return m ? m[1] : null;
      };
      var length = function(v) { return v && /^\s*[\d.]+\s*(px)?\s*$/.test(v) ? parseFloat(v) : 0; };
      var w = length(attr('width')), h = length(attr('height'));
      var box = attr('viewBox');
      if ((!(w > 0) || !(h > 0)) && box) {
        var n = box.split(/[\s,]+/).filter(function(s) { return s.length; }).map(parseFloat);
        if (n.length == 4) { if (!(w > 0)) w = n[2]; if (!(h > 0)) h = n[3]; }
      }
      return w > 0 && h > 0 ? {w: w, h: h, box: box} : null;
    },

    // The desktop's rasterizer ignores fill-opacity and stroke-opacity on gradient paint; the
    // pictures are drawn for it, so here they lose those too and look the same.
    asOnDesktop: function(text) {
      return text.replace(/<[a-zA-Z][^>]*>/g, function(tag) {
        if (/\sfill\s*=\s*["']url\(/.test(tag)) tag = tag.replace(/\sfill-opacity\s*=\s*("[^"]*"|'[^']*')/, '');
        if (/\sstroke\s*=\s*["']url\(/.test(tag)) tag = tag.replace(/\sstroke-opacity\s*=\s*("[^"]*"|'[^']*')/, '');
        return tag;
      });
    },

    // True for a picture that is one flat rectangle over its whole box (veils, white fades): it
    // looks the same at any size, so it is rasterized once, small, and drawn scaled.
    isFlat: function(body, size) {
      var m = /^\s*<rect\b([^>]*)\/>\s*$/.exec(body);
      if (!m) return false;
      var attrs = m[1], get = function(name) {
        var a = new RegExp('\\s' + name + '\\s*=\\s*["\']([^"\']*)["\']').exec(attrs);
        return a ? a[1].trim() : null;
      };
      var box = (size.box || ('0 0 ' + size.w + ' ' + size.h)).split(/[\s,]+/).map(parseFloat);
      var stroke = get('stroke'), fill = get('fill');
      return !/(^|\s)(transform|rx|ry)\s*=/.test(attrs) && (!stroke || stroke == 'none') &&
             fill && fill.indexOf('url(') < 0 && parseFloat(get('x') || 0) <= box[0] && parseFloat(get('y') || 0) <= box[1] &&
             parseFloat(get('width')) >= box[2] && parseFloat(get('height')) >= box[3];
    },

    load: function(img, text, done) {
      img.onload = function() { done(1); };
      img.onerror = function() { done(2); };
      img.src = URL.createObjectURL(new Blob([text], {type: 'image/svg+xml'}));
    },

    begin: function() {
      if (!QuillbyPictures.pending++) QuillbyPictures.startMs = performance.now();
    },
    end: function() {
      if (!--QuillbyPictures.pending) QuillbyPictures.decodeMs = performance.now() - QuillbyPictures.startMs;
    },

    // One picture in a document of its own; done() once it is decoded or has failed.
    decodeAlone: function(path, text, done) {
      var m = /<svg\b[^>]*>/.exec(text);
      var size = m ? QuillbyPictures.size(m[0]) : null;
      var entry = {img: new Image(), x: 0, y: 0, w: size ? size.w : 0, h: size ? size.h : 0, state: size ? 0 : 2};
      QuillbyPictures.pictures[path] = entry;
      if (!size) {
        err('RESOURCES: cannot read the size of picture "' + path + '"');
        if (done) done();
        return;
      }
      QuillbyPictures.begin();
      QuillbyPictures.load(entry.img, QuillbyPictures.asOnDesktop(text), function(state) {
        entry.state = state;
        QuillbyPictures.end();
        if (done) done();
      });
    },

    // Sheets for the files at these paths; done() once every sheet is decoded or has failed.
    decodeSheets: function(paths, done) {
      // left: decodes still to end, plus one held until every sheet is under way.
      var P = QuillbyPictures, left = 1, sheets = [];
      var sheet = null;
      paths.forEach(function(path, n) {
        var text;
        try { text = new TextDecoder().decode(FS.readFile(path)); } catch (e) { return; }
        var m = /<svg\b([^>]*)>/.exec(text);
        var size = m ? P.size(m[0]) : null;
        var close = text.lastIndexOf('</svg>');
        if (!size || close < 0) {
          ++left;
          P.decodeAlone(path, text, function() { if (!--left) done(); });
          return;
        }
        if (!sheet || sheet.entries.length >= P.kPerSheet) {
          sheet = {img: new Image(), parts: [], entries: [], x: 0, y: 0, rowH: 0};
          sheets.push(sheet);
        }
        if (sheet.x > 0 && sheet.x + size.w > P.kSheetWidth) {
          sheet.x = 0;
          sheet.y += sheet.rowH + P.kGap;
          sheet.rowH = 0;
        }
        var entry = {img: sheet.img, x: sheet.x, y: sheet.y, w: size.w, h: size.h, state: 0, path: path,
                     isFlat: P.isFlat(text.slice(m.index + m[0].length, close), size)};
        // The root's own attributes stay (but its size and place), and its ids become the sheet's.
        var attrs = m[1].replace(/\s(width|height|x|y|xmlns(:\w+)?|version)\s*=\s*("[^"]*"|'[^']*')/g, '');
        if (!size.box) attrs += ' viewBox="0 0 ' + size.w + ' ' + size.h + '"';
        var prefix = 'p' + n + '_';
        var body = P.asOnDesktop(text.slice(m.index + m[0].length, close))
          .replace(/\bid\s*=\s*(["'])/g, 'id=$1' + prefix)
          .replace(/url\(\s*(["']?)#/g, 'url($1#' + prefix)
          .replace(/href\s*=\s*(["'])#/g, 'href=$1#' + prefix);
        sheet.parts.push('<svg x="' + entry.x + '" y="' + entry.y + '" width="' + size.w + '" height="' + size.h +
                         '"' + attrs + '>' + body + '</svg>');
        sheet.entries.push(entry);
        sheet.x += size.w + P.kGap;
        sheet.rowH = Math.max(sheet.rowH, size.h);
        P.pictures[path] = entry;
      });
      left += sheets.length;
      P.sheetCount += sheets.length;
      sheets.forEach(function(sheet) {
        var width = 0;
        sheet.entries.forEach(function(e) { width = Math.max(width, e.x + e.w); });
        var text = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="' +
                   width + '" height="' + (sheet.y + sheet.rowH) + '">' + sheet.parts.join('') + '</svg>';
        P.begin();
        P.load(sheet.img, text, function(state) {
          if (state == 1) {
            sheet.entries.forEach(function(e) { e.state = 1; });
          } else {
            // One bad file spoils its sheet: each of its pictures is decoded alone instead, so
            // only that one fails (and draws as the missing-picture checker).
            err('RESOURCES: a sheet of ' + sheet.entries.length + ' pictures does not decode; decoding them one by one');
            sheet.entries.forEach(function(e) {
              ++left;
              var text;
              try { text = new TextDecoder().decode(FS.readFile(e.path)); } catch (x) { text = ''; }
              P.decodeAlone(e.path, text, function() { if (!--left) done(); });
            });
          }
          P.end();
          if (!--left) done();
        });
      });
      if (!--left) done();
    },

    // The SVG files under /assets not decoded yet, in path order.
    newFiles: function() {
      var found = [];
      var walk = function(dir) {
        var names;
        try { names = FS.readdir(dir); } catch (e) { return; }
        names.sort().forEach(function(name) {
          if (name == '.' || name == '..') return;
          var path = dir + '/' + name;
          var stat = FS.stat(path);
          if (FS.isDir(stat.mode)) walk(path);
          else if (/\.svg$/i.test(name) && !QuillbyPictures.pictures[path]) found.push(path);
        });
      };
      walk('/assets');
      return found;
    },

    holdCount: 0,
    // Decodes what the packages brought so far, holding the run back meanwhile.
    decodeNew: function() {
      var files = QuillbyPictures.newFiles();
      if (!files.length) return;
      var id = 'quillby-pictures-' + (++QuillbyPictures.holdCount);
      addRunDependency(id);
      QuillbyPictures.decodeSheets(files, function() { removeRunDependency(id); });
    },

    install: function() {
      if (typeof Image == 'undefined') return;
      Module['quillbyPictures'] = QuillbyPictures;
      // After the data packages' own preRun steps: their files may be there now, or come with
      // the package's removal of its run dependency (after its files are written, before the run
      // can start, so holding it there still keeps main waiting).
      addOnPreRun(function() {
        QuillbyPictures.decodeNew();
        var remove = Module['removeRunDependency'];
        Module['removeRunDependency'] = function(id) {
          if (String(id).indexOf('datafile_') == 0) QuillbyPictures.decodeNew();
          remove(id);
        };
      });
    },
  },
  $QuillbyPictures__postset: 'QuillbyPictures.install();',
  $QuillbyPictures__deps: ['$FS'],

  quillby_pictures_state__deps: ['$QuillbyPictures'],
  quillby_pictures_state: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    if (path.charAt(0) != '/') path = FS.cwd().replace(/\/$/, '') + '/' + path;
    var entry = QuillbyPictures.pictures[path];
    if (!entry) {
      var text;
      try { text = new TextDecoder().decode(FS.readFile(path)); } catch (e) { return 2; }
      QuillbyPictures.decodeAlone(path, text);
      entry = QuillbyPictures.pictures[path];
    }
    return entry.state;
  },

  quillby_pictures_is_flat__deps: ['$QuillbyPictures'],
  quillby_pictures_is_flat: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    if (path.charAt(0) != '/') path = FS.cwd().replace(/\/$/, '') + '/' + path;
    var entry = QuillbyPictures.pictures[path];
    return entry && entry.isFlat ? 1 : 0;
  },

  quillby_pictures_raster__deps: ['$QuillbyPictures', '$GL'],
  quillby_pictures_raster: function(pathPtr, w, h, dw, dh, texture, x, y) {
    var path = UTF8ToString(pathPtr);
    if (path.charAt(0) != '/') path = FS.cwd().replace(/\/$/, '') + '/' + path;
    var entry = QuillbyPictures.pictures[path];
    if (!entry || entry.state != 1) return 0;
    var W = w + 2, H = h + 2;
    var canvas = QuillbyPictures.canvas;
    // One canvas for every raster, resized only to grow or to let a very large one go.
    if (!canvas || canvas.width < W || canvas.height < H ||
        (canvas.width * canvas.height > (1 << 22) && canvas.width * canvas.height > 4 * W * H)) {
      canvas = QuillbyPictures.canvas = QuillbyPictures.canvas || document.createElement('canvas');
      canvas.width = W;
      canvas.height = H;
      // Read back on the CPU: a canvas on the GPU would stall on every read.
      QuillbyPictures.context = canvas.getContext('2d', {willReadFrequently: true});
    }
    var ctx = QuillbyPictures.context;
    ctx.clearRect(0, 0, W, H);
    ctx.drawImage(entry.img, entry.x, entry.y, entry.w, entry.h, 1, 1, dw, dh);
    // Reading the pixels and copying the border in them costs far less than copying canvas
    // regions or uploading the canvas itself (measured: 2840 x 2840 in 80 ms rather than 260).
    var data = ctx.getImageData(0, 0, W, H).data;
    var row = W * 4;
    data.copyWithin(0, row, 2 * row);                      // top row from the first picture row
    data.copyWithin((H - 1) * row, (H - 2) * row, (H - 1) * row);  // bottom row
    for (var at = 0, end = H * row; at < end; at += row) {
      data.copyWithin(at, at + 4, at + 8);                 // left column
      data.copyWithin(at + row - 4, at + row - 8, at + row - 4);  // right column
    }
    GLctx.bindTexture(0x0DE1 /*TEXTURE_2D*/, GL.textures[texture]);
    // The pixels are straight alpha, as the desktop's rasterizer gives them: premultiplied here.
    GLctx.pixelStorei(0x9241 /*UNPACK_PREMULTIPLY_ALPHA_WEBGL*/, true);
    GLctx.texSubImage2D(0x0DE1, 0, x, y, W, H, 0x1908 /*RGBA*/, 0x1401 /*UNSIGNED_BYTE*/,
                        new Uint8Array(data.buffer, data.byteOffset, data.length));
    GLctx.pixelStorei(0x9241, false);
    return 1;
  },
});
