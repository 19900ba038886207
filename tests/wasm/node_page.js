// Under Node the unit tests have no page around them. A box the engine shows is only logged (the
// engine logs every box's text itself), as the desktop's tests show boxes headless; the glyph
// canvas draws nothing, so text lays out with a fixed advance and blank glyphs.
Module.showBox = function () {};
Module.glyphCanvas = {
  getContext: function () {
    return {
      font: '10px monospace',
      clearRect: function () {},
      fillText: function () {},
      measureText: function () { return {width: parseFloat(this.font) * 0.6}; },
      getImageData: function (x, y, width, height) { return {data: new Uint8ClampedArray(width * height * 4)}; },
    };
  },
};
