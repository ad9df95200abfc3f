"use strict";
// The workbench page: the program's own code runs in the module (bstbenchModule, built from the
// program's sources); this script only hands it text and shows what it answers. Text from the
// command line or a file is only ever shown as text.
(function () {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const mostSteps = 5000;        // the steps kept for Back; older ones are let go, and so are
  const mostStepBytes = 256 << 20; // those past this much memory (large trees draw large steps)
  const mostResultsShown = 10000; // the result lines kept in the list; the session keeps all
  const mostLabelled = 1000;     // the most result lines of one text shown with their lines
  const defaultWindow = 50;      // the most commands of one piece of text that draw steps
  // The program's settings that the page can change, with their choices; one of more than one
  // choice gets a list in the page. The first choice is the one the page starts with.
  const settingChoices = {
    BSTBENCH_LAYOUT: [["tidy", "the tidy layout"], ["screen", "the screen's drawing"]],
    BSTBENCH_DELETE: [["classic", "the classic rule: the rightmost node of the left subtree"],
                      ["predecessor", "the textbook rule with the in-order predecessor"],
                      ["successor", "the textbook rule with the in-order successor"]],
  };
  const settings = {};
  for (const name of Object.keys(settingChoices)) {
    if (settingChoices[name].length > 0) settings[name] = settingChoices[name][0][0];
  }

  const $ = function (id) { return document.getElementById(id); };
  const command = $("command");
  const results = $("results");
  const caption = $("caption");
  const counter = $("counter");
  const told = $("told");
  let picture = document.querySelector("svg.frame");

  let module = null;
  const batches = [];            // every piece of text run, as bytes, in order
  const steps = [];              // {svg, caption} of each step frame
  let shown = -1;
  const recalled = [];           // lines typed, for Up and Down
  let recalling = 0;
  let pendingDraw = null;
  let framesWindow = defaultWindow;
  let lastCommandLines = [];     // the line of each result line of the last text run
  const lastWords = [];          // what the program wrote on standard error as it stopped
  const typed = [];              // lines entered and not yet run

  function bytesOf(text) {
    return typeof text === "string" ? encoder.encode(text) : text;
  }
  // Calls `call` with each of `texts` placed in the module's memory, as (place, size) pairs.
  function withBytes(texts, call) {
    const places = [];
    try {
      const args = [];
      for (const text of texts) {
        const bytes = bytesOf(text);
        const place = module._malloc(Math.max(bytes.length, 1));
        places.push(place);
        module.HEAPU8.set(bytes, place);
        args.push(place, bytes.length);
      }
      return call.apply(null, args);
    } finally {
      for (const place of places) module._free(place);
    }
  }
  function textAt(place, size) {
    return decoder.decode(module.HEAPU8.subarray(place, place + size));
  }
  function answer() { return textAt(module._bstbench_answer(), module._bstbench_answer_size()); }
  function toldText() { return textAt(module._bstbench_told(), module._bstbench_told_size()); }

  // The module's bytes, from the data block that carries them as base64.
  let moduleBytes = null;
  function wasmBinary() {
    if (moduleBytes === null) {
      const text = atob($("module-bytes").textContent.trim());
      moduleBytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) moduleBytes[i] = text.charCodeAt(i);
    }
    return moduleBytes;
  }

  function startModule() {
    const given = { print: function () {}, wasmBinary: wasmBinary(),
                    printErr: function (line) { lastWords.push(line); } };
    return bstbenchModule(given).then(function (m) {
      module = m;
      m._bstbench_start();
      for (const name of Object.keys(settings)) {
        withBytes([name + "\0", settings[name] + "\0"], function (n, nSize, v) {
          m._bstbench_setting(n, v);
        });
      }
      m._bstbench_frames_window(framesWindow);
    });
  }

  // Runs the script text on the session's tree; returns its result lines (CR LF each).
  function runText(text) {
    const bytes = bytesOf(text);
    if (bytes.length === 0) return "";
    lastWords.length = 0;
    try {
      withBytes([bytes], function (place, size) { module._bstbench_run(place, size); });
    } catch (stop) {
      // The program stopped (out of memory, say), as script mode would with its message: the
      // page says so and goes on with a fresh module and the session before this text.
      told.textContent = "The program stopped at this text, which is not kept: " +
          (lastWords.join("\n") || String(stop));
      lastWords.length = 0;
      applySettings();
      return "";
    }
    batches.push(bytes);
    const lines = answer();
    lastCommandLines = toldText().split(" ").filter(Boolean).map(Number);
    takeSteps();
    return lines;
  }
  function takeSteps() {
    const count = module._bstbench_take_frames();
    for (let i = 0; i < count; ++i) {
      module._bstbench_frame(i);
      const step = { svg: answer(), caption: toldText().replace(/\n$/, ""), pixels: null };
      const pixels = module._bstbench_frame_pixels(i);
      if (pixels !== 0) {
        step.pixels = new Uint8ClampedArray(module.HEAPU8.subarray(pixels, pixels + 640 * 480 * 4));
      }
      steps.push(step);
    }
    module._bstbench_take_frames();
    let kept = 0;
    let keptBytes = 0;
    while (kept < steps.length && kept < mostSteps) {
      const step = steps[steps.length - 1 - kept];
      keptBytes += step.svg.length * 2 + (step.pixels ? step.pixels.length : 0);
      if (keptBytes > mostStepBytes && kept > 0) break;
      ++kept;
    }
    if (kept < steps.length) steps.splice(0, steps.length - kept);
    if (count > 0) {
      stop();
      drawnStep = -1;
      show(steps.length - 1);
    }
  }

  function resultLines(text) {
    const lines = text.split("\r\n");
    lines.pop();
    return lines;
  }
  // Appends each result line as an element of its own; with `commandTexts` (the lines of the
  // text run) each shows the line it answers beside it, as a label the style adds, unless the
  // text wrote more lines than a person reads as they come.
  function appendResults(text, commandTexts) {
    const fragment = document.createDocumentFragment();
    const lines = resultLines(text);
    // Only the newest lines stay in the list, so that it stays quick to show.
    const first = Math.max(0, lines.length - mostResultsShown);
    lines.slice(first).forEach(function (line, j) {
      const i = first + j;
      const item = document.createElement("li");
      item.textContent = line;
      if (commandTexts !== undefined && lines.length <= mostLabelled) {
        const from = commandTexts[lastCommandLines[i] - 1];
        if (from !== undefined) item.dataset.command = from;
      }
      fragment.appendChild(item);
    });
    results.appendChild(fragment);
    const extra = results.childElementCount - mostResultsShown;
    if (extra > 0) {
      const older = document.createRange();
      older.setStartBefore(results.firstElementChild);
      older.setEndAfter(results.children[extra - 1]);
      older.deleteContents();
    }
    whenPainted();
  }
  function runAndShow(text, commandTexts) {
    runTyped();
    const lines = runText(text);
    appendResults(lines, commandTexts);
    return lines;
  }
  // The lines entered on the command line run together once the event that entered the last
  // of them is over: one at a time as a person types, as one text when a page's own script
  // enters many at once, so that those draw only the steps of their last commands.
  function enterLine(line) {
    if (typed.length === 0) queueMicrotask(runTyped);
    typed.push(line);
  }
  function runTyped() {
    if (typed.length === 0) return;
    const lines = typed.splice(0, typed.length);
    const text = lines.map(function (line) { return line + "\r\n"; }).join("");
    appendResults(runText(text), lines);
  }

  // The picture of step `index` with its sentence. The picture is drawn, and the newest result
  // scrolled into view, when the browser next paints, so that many commands in a row draw once.
  function show(index) {
    if (steps.length === 0) return;
    shown = Math.min(Math.max(index, 0), steps.length - 1);
    counter.textContent = "step " + (shown + 1) + " of " + steps.length;
    caption.textContent = steps[shown].caption;
    whenPainted();
  }
  let drawnStep = -1;
  function whenPainted() {
    if (pendingDraw !== null) return;
    pendingDraw = new Promise(function (resolve) {
      requestAnimationFrame(function () {
        if (shown !== drawnStep) drawShown();
        results.scrollTop = results.scrollHeight;
        pendingDraw = null;
        resolve();
      });
    });
  }
  function drawShown() {
    drawnStep = shown;
    const drawn = steps[shown].pixels ? screenPicture(steps[shown].pixels) : svgPicture(steps[shown].svg);
    drawn.setAttribute("class", "frame");
    drawn.setAttribute("role", "img");
    drawn.setAttribute("aria-label", "The tree at step " + (shown + 1));
    picture.replaceWith(drawn);
    picture = drawn;
  }
  function drawn() { return pendingDraw || Promise.resolve(); }

  // Play shows the steps from the one on show to the last, one a second, as the replay page
  // plays its frames.
  let timer = null;
  function stop() {
    if (timer !== null) clearInterval(timer);
    timer = null;
    $("play").textContent = "\u25B6 Play";
    $("play").setAttribute("aria-pressed", "false");
  }
  function playOrPause() {
    if (timer !== null) {
      stop();
      return;
    }
    if (steps.length < 2) return;
    if (shown >= steps.length - 1) show(0);
    $("play").textContent = "\u23F8 Pause";
    $("play").setAttribute("aria-pressed", "true");
    timer = setInterval(function () {
      show(shown + 1);
      if (shown >= steps.length - 1) stop();
    }, 1000);
  }
  function go(index) {
    stop();
    show(index);
  }
  function svgPicture(svg) {
    const parsed = new DOMParser().parseFromString(svg, "image/svg+xml");
    return document.importNode(parsed.documentElement, true);
  }
  // A picture of more elements than a browser shows at once: the program's screen, whose
  // pixels are those the SVG elements light, on a canvas in the SVG picture.
  function screenPicture(pixels) {
    const svgNamespace = "http://www.w3.org/2000/svg";
    const drawn = document.createElementNS(svgNamespace, "svg");
    drawn.setAttribute("viewBox", "0 0 640 480");
    drawn.setAttribute("width", "640");
    drawn.setAttribute("height", "480");
    const holder = document.createElementNS(svgNamespace, "foreignObject");
    holder.setAttribute("width", "640");
    holder.setAttribute("height", "480");
    const canvas = document.createElement("canvas");
    canvas.width = 640;
    canvas.height = 480;
    canvas.getContext("2d").putImageData(new ImageData(pixels, 640, 480), 0, 0);
    holder.appendChild(canvas);
    drawn.appendChild(holder);
    return drawn;
  }

  function save(name, type, text) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
  }
  // The session as one script: each piece of text as far as script mode read it (up to a
  // Ctrl-Z), its last line ended, so that script mode gives the session's result lines.
  function sessionScript() {
    const parts = [];
    for (let bytes of batches) {
      const stop = bytes.indexOf(0x1a);
      if (stop >= 0) bytes = bytes.subarray(0, stop);
      if (bytes.length === 0) continue;
      parts.push(bytes);
      const last = bytes[bytes.length - 1];
      if (last === 0x0d) parts.push(new Uint8Array([0x0a]));
      else if (last !== 0x0a || bytes.length < 2 || bytes[bytes.length - 2] !== 0x0d) {
        parts.push(new Uint8Array([0x0d, 0x0a]));
      }
    }
    const size = parts.reduce(function (sum, part) { return sum + part.length; }, 0);
    const whole = new Uint8Array(size);
    let at = 0;
    for (const part of parts) { whole.set(part, at); at += part.length; }
    return whole;
  }

  function quiz(options) {
    const status = withBytes([options], function (p, s) { return module._bstbench_quiz(p, s); });
    return { status: status, text: answer(), told: toldText() };
  }
  function grade(exercise, answers) {
    const status = withBytes([exercise, answers], function (e, es, a, as) {
      return module._bstbench_grade(e, es, a, as);
    });
    return { status: status, text: answer(), told: toldText() };
  }
  function check(bytes, name) {
    const status = withBytes([bytes, name + "\0"], function (s, size, n) {
      return module._bstbench_check(s, size, n);
    });
    return { status: status, text: answer(), told: toldText() };
  }
  function withCrLf(bytes) {
    const out = [];
    for (let i = 0; i < bytes.length; ++i) {
      if (bytes[i] === 0x0a && (i === 0 || bytes[i - 1] !== 0x0d)) out.push(0x0d);
      out.push(bytes[i]);
    }
    return new Uint8Array(out);
  }
  function hasLoneLineFeed(bytes) {
    for (let i = 0; i < bytes.length; ++i) {
      if (bytes[i] === 0x0a && (i === 0 || bytes[i - 1] !== 0x0d)) return true;
    }
    return false;
  }

  // Starts a fresh module with `settings` and runs the session again on it, drawing only its
  // last step, so that the tree is the session's under the new settings.
  function applySettings() {
    runTyped();
    const again = batches.splice(0, batches.length);
    steps.length = 0;
    drawnStep = -1;
    return startModule().then(function () {
      module._bstbench_frames_window(1);
      for (const bytes of again) runText(bytes);
      module._bstbench_frames_window(framesWindow);
    });
  }
  function settingsControls() {
    const place = $("settings");
    for (const name of Object.keys(settingChoices)) {
      const choices = settingChoices[name];
      if (choices.length < 2) continue;
      const label = document.createElement("label");
      label.textContent = name === "BSTBENCH_LAYOUT" ? "Layout" : "Deletion rule";
      const list = document.createElement("select");
      list.id = "setting-" + name.toLowerCase();
      label.htmlFor = list.id;
      for (const choice of choices) {
        const option = document.createElement("option");
        option.value = choice[0];
        option.textContent = choice[1];
        list.appendChild(option);
      }
      list.value = settings[name];
      list.addEventListener("change", function () {
        settings[name] = list.value;
        applySettings();
      });
      place.append(label, list);
    }
  }

  function wire() {
    $("command-form").addEventListener("submit", function (event) {
      event.preventDefault();
      const line = command.value;
      enterLine(line);
      if (line !== "" && recalled[recalled.length - 1] !== line) recalled.push(line);
      recalling = recalled.length;
      command.value = "";
    });
    command.addEventListener("keydown", function (event) {
      if (event.key !== "ArrowUp" && event.key !== "ArrowDown") return;
      event.preventDefault();
      recalling += event.key === "ArrowUp" ? -1 : 1;
      recalling = Math.min(Math.max(recalling, 0), recalled.length);
      command.value = recalling < recalled.length ? recalled[recalling] : "";
    });
    $("list-form").addEventListener("submit", function (event) {
      event.preventDefault();
      const values = $("list").value.split(/[\s,;]+/).filter(function (v) { return v !== ""; });
      const lines = values.map(function (v) { return "add " + v; });
      runAndShow(lines.map(function (line) { return line + "\r\n"; }).join(""), lines);
    });
    $("random-form").addEventListener("submit", function (event) {
      event.preventDefault();
      const count = Math.min(Math.max(Number($("random-count").value) || 1, 1), 65535);
      withBytes([String(Math.max(0, Math.floor(Number($("random-seed").value) || 0))) + "\0"],
                function (seed) { module._bstbench_random_adds(count, seed); });
      runAndShow(answer());
    });
    let opened = null;
    $("open-file").addEventListener("change", function () {
      const file = $("open-file").files[0];
      if (!file) return;
      file.arrayBuffer().then(function (buffer) {
        const bytes = new Uint8Array(buffer);
        $("open-file").value = "";
        if (hasLoneLineFeed(bytes)) {
          opened = bytes;
          const report = check(bytes, file.name);
          $("check-report").textContent = report.text + report.told;
          $("line-feeds").hidden = false;
          $("run-as-cr-lf").focus();
        } else {
          $("line-feeds").hidden = true;
          runAndShow(bytes);
        }
      });
    });
    $("run-as-cr-lf").addEventListener("click", function () {
      if (opened) runAndShow(withCrLf(opened));
      opened = null;
      $("line-feeds").hidden = true;
      command.focus();
    });
    $("save-script").addEventListener("click", function () {
      save("session.script", "text/plain", sessionScript());
    });
    $("save-picture").addEventListener("click", function () {
      if (shown >= 0) save("tree-" + (shown + 1) + ".svg", "image/svg+xml", steps[shown].svg);
    });
    let exercise = "";
    $("quiz-form").addEventListener("submit", function (event) {
      event.preventDefault();
      const made = quiz("--seed " + $("quiz-seed").value);
      told.textContent = made.told;
      if (made.status !== 0) return;
      exercise = made.text;
      $("exercise-text").textContent = exercise;
      $("verdicts").textContent = "";
      $("answers").value = "";
      $("exercise").hidden = false;
      $("answers").focus();
    });
    $("mark").addEventListener("click", function () {
      const answers = $("answers").value.split("\n").map(function (line) {
        return line.replace(/\r$/, "") + "\r\n";
      }).join("");
      const marked = grade(exercise, answers);
      $("verdicts").textContent = marked.text;
      told.textContent = marked.told;
    });
    $("first").addEventListener("click", function () { go(0); });
    $("back").addEventListener("click", function () { go(shown - 1); });
    $("forward").addEventListener("click", function () { go(shown + 1); });
    $("last").addEventListener("click", function () { go(steps.length - 1); });
    $("play").addEventListener("click", playOrPause);
    // The replay page's keys, wherever the focus is but in a field that takes them itself.
    document.addEventListener("keydown", function (event) {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const target = event.target;
      if (target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement ||
          target instanceof HTMLSelectElement) return;
      const moves = { ArrowLeft: function () { go(shown - 1); },
                      ArrowRight: function () { go(shown + 1); },
                      Home: function () { go(0); },
                      End: function () { go(steps.length - 1); },
                      " ": playOrPause };
      if (!moves[event.key]) return;
      moves[event.key]();
      event.preventDefault();
    });
    // Space never also presses the button that has the focus.
    document.addEventListener("keyup", function (event) {
      if (event.key === " " && !(event.target instanceof HTMLInputElement ||
                                 event.target instanceof HTMLTextAreaElement)) {
        event.preventDefault();
      }
    });
    settingsControls();
  }

  // The hooks for tests and for teachers' own pages.
  window.bstbench = {
    run: function (text) {
      runTyped();
      const lines = runText(text);
      appendResults(lines);
      return lines;
    },
    quiz: function (options) { return quiz(options).text; },
    grade: function (exercise, answers) { return grade(exercise, answers).text; },
    drawn: function () { runTyped(); return drawn(); },
    picture: function () { runTyped(); return shown >= 0 ? steps[shown].svg : ""; },
    step: function () { runTyped(); return shown; },
    steps: function () { runTyped(); return steps.length; },
    sessionScript: function () { runTyped(); return decoder.decode(sessionScript()); },
    settings: settings,
    // Changes one of the program's settings (BSTBENCH_LAYOUT, BSTBENCH_DELETE); a promise that
    // the session has run again under it.
    setting: function (name, value) {
      settings[name] = value;
      return applySettings();
    },
    framesWindow: function (commands) {
      framesWindow = Math.max(1, Math.floor(commands));
      module._bstbench_frames_window(framesWindow);
    },
  };

  wire();
  window.bstbench.ready = startModule().then(function () {
    window.bstbench.readyAfter = performance.now();
    command.disabled = false;
    command.focus();
    document.documentElement.dataset.ready = "true";
  });
})();
