"use strict";
document.addEventListener("DOMContentLoaded", function () {
  const svgNamespace = "http://www.w3.org/2000/svg";
  const kinds = JSON.parse(document.getElementById("element-kinds").textContent);
  const frames = [];
  for (const block of document.querySelectorAll("script.frame-data")) {
    try {
      const frame = JSON.parse(block.textContent);
      if (typeof frame.shapes === "string" && Array.isArray(frame.caption)) frames.push(frame);
    } catch (cutShort) {
      // The frame being written when the run ended: the page holds the frames before it.
    }
  }
  const picture = document.getElementById("picture").content.querySelector("svg")
      .cloneNode(true);
  picture.setAttribute("class", "frame");
  picture.setAttribute("role", "img");
  let group = picture.querySelector("g");
  const background = picture.querySelector("rect");
  const standardSize = [picture.getAttribute("width"), picture.getAttribute("height")];
  document.getElementById("stage").appendChild(picture);
  const heading = document.getElementById("heading");
  document.getElementById("title").textContent = document.title;
  // The colours' legend, for a page whose frames show what their steps emphasise.
  if (frames.some(function (frame) { return /(^|\n)c#(?!FFFFFF)/.test(frame.shapes); })) {
    document.getElementById("legend").hidden = false;
  }
  const counter = document.getElementById("counter");
  const caption = document.getElementById("caption");
  const slider = document.getElementById("slider");
  const speed = document.getElementById("speed");
  const speedShown = document.getElementById("speed-shown");
  const playButton = document.getElementById("play");
  let shown = 0;
  let timer = null;

  function element(shape, colour) {
    const kind = kinds[shape.charAt(0)];
    const drawn = document.createElementNS(svgNamespace, kind.tag);
    let rest = shape.slice(1);
    const separate = kind.text ? kind.names.length : kind.names.length - 1;
    kind.names.forEach(function (name, i) {
      let value = rest;
      if (i < separate) {
        const blank = rest.indexOf(" ");
        value = blank < 0 ? rest : rest.slice(0, blank);
        rest = blank < 0 ? "" : rest.slice(blank + 1);
      }
      drawn.setAttribute(name, value);
    });
    drawn.setAttribute(kind.colour, colour);
    if (kind.text) drawn.textContent = rest;
    return drawn;
  }

  // Each frame's drawing is built once it is wanted, and the frames next to the one on show
  // are built while the page waits, so that a step only swaps the drawing.
  const emptyGroup = group.cloneNode(false);
  const built = new Map();
  function drawing(number) {
    let drawn = built.get(number);
    if (drawn) return drawn;
    drawn = emptyGroup.cloneNode(false);
    const size = frames[number - 1].size;
    // A tidy drawing has its own size and a larger font, its texts anchored at their middle.
    if (size) {
      drawn.setAttribute("font-size", size[2] + "px");
      if (size[2] > 8) drawn.setAttribute("text-anchor", "middle");
    }
    let colour = "#FFFFFF";
    for (const shape of frames[number - 1].shapes.split("\n")) {
      if (shape.charAt(0) === "c") {
        colour = shape.slice(1);
      } else if (kinds[shape.charAt(0)]) {
        drawn.appendChild(element(shape, colour));
      }
    }
    built.set(number, drawn);
    return drawn;
  }
  function buildNeighbours() {
    for (const number of built.keys()) {
      if (Math.abs(number - shown) > 1) built.delete(number);
    }
    for (const number of [shown + 1, shown - 1]) {
      if (number >= 1 && number <= frames.length) drawing(number);
    }
  }
  const whenIdle = window.requestIdleCallback || function (work) { return setTimeout(work, 0); };

  // The picture takes the frame's own size, scaled to the room it has.
  function fitPicture(frame) {
    const size = frame.size ? frame.size.slice(0, 2).map(String) : standardSize;
    picture.setAttribute("width", size[0]);
    picture.setAttribute("height", size[1]);
    picture.setAttribute("viewBox", "0 0 " + size[0] + " " + size[1]);
    background.setAttribute("width", size[0]);
    background.setAttribute("height", size[1]);
  }

  function show(number) {
    if (frames.length === 0) return;
    number = Math.min(Math.max(Math.round(number) || 1, 1), frames.length);
    shown = number;
    const frame = frames[number - 1];
    fitPicture(frame);
    heading.textContent = frame.ahead ? "What this step does"
                                      : "What happened since the frame before";
    const drawn = drawing(number);
    if (drawn !== group) {
      picture.replaceChild(drawn, group);
      group = drawn;
    }
    whenIdle(buildNeighbours);
    caption.textContent = frame.caption.join("\n");
    counter.textContent = "frame " + number + " of " + frames.length;
    slider.value = String(number);
    const fragment = "#frame=" + number;
    if (location.hash !== fragment) {
      try {
        history.replaceState(null, "", fragment);
      } catch (refused) {
        location.replace(fragment);
      }
    }
  }

  function framesPerSecond() {
    return Math.min(Math.max(Number(speed.value) || 1, 0.25), 10);
  }
  function stop() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    playButton.textContent = "\u25B6 Play";
    playButton.setAttribute("aria-pressed", "false");
  }
  function tick() {
    show(shown + 1);
    if (shown >= frames.length) {
      stop();
    } else {
      timer = setTimeout(tick, 1000 / framesPerSecond());
    }
  }
  function play() {
    if (frames.length < 2) return;
    if (shown >= frames.length) show(1);
    playButton.textContent = "\u23F8 Pause";
    playButton.setAttribute("aria-pressed", "true");
    timer = setTimeout(tick, 1000 / framesPerSecond());
  }
  function playOrPause() {
    if (timer === null) play(); else stop();
  }
  function go(number) {
    stop();
    show(number);
  }
  function frameInAddress() {
    const asked = /^#frame=(\d+)$/.exec(location.hash);
    return asked ? Number(asked[1]) : 1;
  }
  function showSpeed() {
    const fps = framesPerSecond();
    speedShown.textContent = fps + (fps === 1 ? " frame" : " frames") + " a second";
  }

  document.getElementById("first").addEventListener("click", function () { go(1); });
  document.getElementById("back").addEventListener("click", function () { go(shown - 1); });
  document.getElementById("forward").addEventListener("click", function () { go(shown + 1); });
  document.getElementById("last").addEventListener("click", function () { go(frames.length); });
  playButton.addEventListener("click", playOrPause);
  slider.addEventListener("input", function () { go(Number(slider.value)); });
  speed.addEventListener("input", function () {
    showSpeed();
    if (timer !== null) {
      clearTimeout(timer);
      timer = setTimeout(tick, 1000 / framesPerSecond());
    }
  });
  // The keys work wherever the focus is, except that a slider keeps its own arrows, Home and
  // End; Space never also presses the button that has the focus.
  document.addEventListener("keydown", function (event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const onSlider = event.target instanceof HTMLInputElement;
    const moves = { ArrowLeft: function () { go(shown - 1); },
                    ArrowRight: function () { go(shown + 1); },
                    Home: function () { go(1); },
                    End: function () { go(frames.length); } };
    if (event.key === " ") {
      playOrPause();
    } else if (moves[event.key] && !onSlider) {
      moves[event.key]();
    } else {
      return;
    }
    event.preventDefault();
  });
  document.addEventListener("keyup", function (event) {
    if (event.key === " ") event.preventDefault();
  });
  window.addEventListener("hashchange", function () { go(frameInAddress()); });

  slider.max = String(Math.max(frames.length, 1));
  counter.textContent = "frame 0 of 0";
  showSpeed();
  show(frameInAddress());
});
