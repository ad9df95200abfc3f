#include "destinations/files/html_player.h"

#include "destinations/files/json_text.h"
#include "destinations/files/svg_elements.h"

namespace {

// Nothing may be fetched: the page allows no source but its own inline style and script.
constexpr std::string_view page_head = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'">
<title>bstbench: the pictures of a run</title>
)html";

// The picture takes the width it is given and no more height than the window has; the
// controls stand under it, the caption beside it or, in a narrow window, under the controls.
constexpr std::string_view page_style = R"css(<style>
:root { color-scheme: dark; }
body { margin: 0; background: #1c1c1c; color: #f2f2f2;
       font: 18px/1.4 system-ui, sans-serif; }
main { display: flex; flex-wrap: wrap; gap: 1rem 1.5rem; padding: 1rem; align-items: flex-start; }
#viewer { flex: 3 1 36rem; max-width: calc((100vh - 7rem) * 4 / 3); min-width: 18rem; }
#stage svg { display: block; width: 100%; height: auto; }
#controls { display: flex; flex-wrap: wrap; align-items: center; gap: 0.5rem 0.75rem;
            margin-top: 0.75rem; }
#slider { flex: 1 1 12rem; }
#speed { width: 8rem; vertical-align: middle; }
.speed { white-space: nowrap; }
#counter { font-variant-numeric: tabular-nums; min-width: 8.5em; }
button { font: inherit; padding: 0.3rem 0.7rem; border-radius: 0.3rem; border: 1px solid #888;
         background: #333; color: inherit; cursor: pointer; }
button:hover { background: #444; }
#side { flex: 1 1 18rem; }
#side h2 { font-size: 1rem; margin: 0 0 0.5rem; color: #bbb; }
#caption { margin: 0; white-space: pre-wrap; overflow-wrap: anywhere;
           font: 1.05rem/1.45 ui-monospace, monospace; }
#keys { color: #bbb; font-size: 0.9rem; }
:focus-visible { outline: 3px solid #ffd24d; outline-offset: 2px; }
@media print {
  body { background: #fff; color: #000; }
  #side h2 { color: #000; }
  #controls, #keys { display: none; }
  #viewer { max-width: none; }
  #stage svg { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
</style>
)css";

// The player: reads the frames once the whole file is read (also one cut short), draws the
// frame on show as SVG from its compact form, and keeps the counter, the slider, the caption
// and the address (#frame=N) with it. Texts go in as text, never as markup.
constexpr std::string_view page_script = R"js(<script>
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
  document.getElementById("stage").appendChild(picture);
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

  function show(number) {
    if (frames.length === 0) return;
    number = Math.min(Math.max(Math.round(number) || 1, 1), frames.length);
    shown = number;
    const frame = frames[number - 1];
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
</script>
)js";

constexpr std::string_view page_body = R"html(</head>
<body>
<main>
<div id="viewer">
<div id="stage"></div>
<div id="controls" role="toolbar" aria-label="Frames">
<button type="button" id="first" aria-label="First frame">&#x7C;&#x25C0; First</button>
<button type="button" id="back" aria-label="Frame back">&#x25C0; Back</button>
<button type="button" id="play" aria-pressed="false">&#x25B6; Play</button>
<button type="button" id="forward" aria-label="Frame forward">Forward &#x25B6;</button>
<button type="button" id="last" aria-label="Last frame">Last &#x25B6;&#x7C;</button>
<input type="range" id="slider" min="1" max="1" value="1" step="1" aria-label="Frame">
<span id="counter" aria-live="polite">frame 0 of 0</span>
<span class="speed"><label for="speed">Speed</label>
<input type="range" id="speed" min="0.25" max="10" step="0.25" value="1">
<output id="speed-shown" for="speed">1 frame a second</output></span>
</div>
</div>
<section id="side" aria-label="What happened">
<h2>What happened since the frame before</h2>
<pre id="caption"></pre>
<p id="keys">Keys: Left and Right step back and forward, Space plays and pauses, Home and End go to the first and the last frame.</p>
</section>
</main>
<noscript><p>The player needs JavaScript to show the frames.</p></noscript>
)html";

// The kinds of SVG element that the frames use, for the player: the code of each, its tag, its
// attributes in order, the attribute of its colour and whether it holds text.
std::string element_kinds() {
  std::string kinds = "<script type=\"application/json\" id=\"element-kinds\">{";
  bool first = true;
  for (const svg_element_kind& kind : svg_element_kinds) {
    if (!first) kinds += ',';
    first = false;
    append_json_string(kinds, std::string_view(&kind.code, 1));
    kinds += ":{\"tag\":";
    append_json_string(kinds, kind.tag);
    kinds += ",\"names\":[";
    for (std::size_t i = 0; i < kind.count; ++i) {
      if (i > 0) kinds += ',';
      append_json_string(kinds, kind.names[i]);
    }
    kinds += "],\"colour\":";
    append_json_string(kinds, kind.colour_attribute);
    kinds += kind.holds_text ? ",\"text\":true}" : ",\"text\":false}";
  }
  kinds += "}</script>\n";
  return kinds;
}

void append_string_array(std::string& out, const std::vector<std::string>& strings) {
  out += '[';
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (i > 0) out += ',';
    append_json_string(out, strings[i]);
  }
  out += ']';
}

}  // namespace

std::string html_page_start() {
  std::string page(page_head);
  page += page_style;
  page += page_script;
  page += element_kinds();
  page += page_body;
  // The picture every frame is drawn into, exactly as the svg: file starts and ends.
  page += "<template id=\"picture\">";
  page += svg_picture_open;
  page += svg_picture_close;
  page += "</template>\n";
  return page;
}

std::string html_frame(const std::vector<std::string>& shapes,
                       const std::vector<std::string>& caption) {
  std::string frame = "<script type=\"application/json\" class=\"frame-data\">{\"caption\":";
  append_string_array(frame, caption);
  // One string, a line per shape: a text never holds a line feed (it shows as a box).
  std::string lines;
  for (const std::string& shape : shapes) {
    if (!lines.empty()) lines += '\n';
    lines += shape;
  }
  frame += ",\"shapes\":";
  append_json_string(frame, lines);
  frame += "}</script>\n";
  return frame;
}

std::string html_frame_shape(const svg_element& element) {
  const svg_element_kind& kind = *element.kind;
  std::string shape(1, kind.code);
  for (std::size_t i = 0; i < kind.count; ++i) {
    if (i > 0) shape += ' ';
    shape += element.values[i];
  }
  if (kind.holds_text) {
    shape += ' ';
    for (char c : element.text) {
      if (font_shows(c)) {
        shape += c;
      } else {
        shape += "\u25A1";
      }
    }
  }
  return shape;
}

std::string html_colour_shape(const std::string& colour) {
  return "c" + colour;
}

std::string_view html_page_end() {
  return "</body>\n</html>\n";
}
