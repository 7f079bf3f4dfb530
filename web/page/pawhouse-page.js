// The page around the game: the canvas, the progress kept in the browser's IndexedDB, sound
// after the first touch, and ?script=NAME, which plays e2e/NAME.paw and ends with "exit N"
// (headless in the page; &window=1 draws every frame in the canvas).
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  const scriptName = params.get("script");
  const progressDir = "/progress";
  const canvas = document.getElementById("canvas");

  // A notice with one button; resolves when it is pressed.
  function notice(text, button) {
    const box = document.getElementById("message");
    document.getElementById("message-text").textContent = text;
    const b = document.getElementById("message-button");
    b.textContent = button;
    box.style.display = "flex";
    return new Promise((resolve) => {
      b.onclick = () => { box.style.display = "none"; resolve(); };
    });
  }

  // Progress: the SQLite store and the settings live on an IDBFS folder, copied to IndexedDB
  // when the page is hidden, at every scene load (the store's Persist) and every 5 s.
  const persist = {
    enabled: false, pending: false, syncing: false, again: false, last: 0,
    now() {
      if (!this.enabled) return;
      if (this.syncing) { this.again = true; return; }
      this.syncing = true;
      this.pending = false;
      this.last = performance.now();
      Module.FS.syncfs(false, (err) => {
        this.syncing = false;
        if (err) { console.error("progress could not be saved in the browser: " + err); this.pending = true; }
        else window.pawhouse.saves++;
        if (this.again) { this.again = false; this.now(); }
      });
    },
  };

  const Module = {
    canvas,
    arguments: [],
    print: (text) => { window.pawhouse.lines.push([performance.now(), text]); console.log(text); },
    printErr: (text) => console.log(text),
    preRun: [],
    onExit: (status) => {
      console.log("exit " + status);
      if (!scriptName) persist.now();
    },
    pawFrameDrawn() {
      const p = window.pawhouse;
      if (p.gameFrames++ === 0) p.firstFrameMs = performance.now();  // from the navigation's start
    },
    pawStoreWritten(isPersist) {
      persist.pending = true;
      if (isPersist) persist.now();
    },
  };
  window.Module = Module;

  Module.preRun.push(() => {
    const FS = Module.FS;
    if (scriptName) {
      // A script plays from an empty store of its own, never the player's.
      if (!/^[A-Za-z0-9_.-]+$/.test(scriptName)) {
        console.log("pawhouse: no such script name '" + scriptName + "'");
        console.log("exit 2");
        throw new Error("bad script name");
      }
      Module.addRunDependency("script");
      fetch("e2e/" + scriptName + ".paw").then((r) => {
        if (!r.ok) throw new Error("e2e/" + scriptName + ".paw: HTTP " + r.status);
        return r.text();
      }).then((text) => {
        FS.mkdirTree("/e2e");
        FS.writeFile("/e2e/" + scriptName + ".paw", text);
        // Headless unless &window=1: the runner's frames without drawing each one, which under
        // a software renderer would take minutes for a long script.
        if (params.get("window") !== "1") Module.arguments.push("--headless");
        Module.arguments.push("--script", "/e2e/" + scriptName + ".paw", "--store", "/tmp/script.db", "--fresh-store");
        Module.removeRunDependency("script");
      }).catch((e) => {
        console.log("pawhouse: " + e.message);
        console.log("exit 2");
      });
      return;
    }
    FS.mkdirTree(progressDir);
    Module.arguments.push("--store", progressDir + "/progress.db");
    Module.addRunDependency("progress");
    let mounted = true;
    try { FS.mount(Module.IDBFS, {}, progressDir); } catch (e) { mounted = false; }
    const start = (err) => {
      if (!err && mounted) {
        persist.enabled = true;
        Module.removeRunDependency("progress");
        return;
      }
      console.log("progress store: the browser refuses its storage (" + (err || "no IndexedDB") + ")");
      notice("This browser will not keep your progress (private mode or no space). You can play, but coins and settings are lost when the page closes.", "Play on")
        .then(() => Module.removeRunDependency("progress"));
    };
    if (mounted && typeof indexedDB !== "undefined") FS.syncfs(true, start);
    else start("no IndexedDB");
  });

  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") persist.now(); });
  window.addEventListener("pagehide", () => persist.now());
  // Every 5 s as well, writes or not: the settings file is written beside the store without
  // telling the page, and a copy with nothing changed costs IDBFS a look at two files.
  setInterval(() => { if (performance.now() - persist.last >= 5000) persist.now(); }, 1000);

  // Browsers start sound only after a gesture: resume SDL's audio on the first touch or click.
  const resumeSound = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== "running") ctx.resume();
  };
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"])
    window.addEventListener(type, resumeSound, { capture: true, passive: true });

  // A lost drawing context is reported, never left as a frozen picture.
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    console.log("WebGL context lost");
    persist.now();
    notice("The graphics were reset by the browser. Your progress is kept.", "Reload").then(() => location.reload());
  });

  // The page's hooks for tests and the console.
  window.pawhouse = {
    query: (q) => Module.ccall("paw_query", "string", ["string"], [q]),
    persist: () => persist.now(),
    saves: 0,   // copies of the progress finished in IndexedDB
    gameFrames: 0, firstFrameMs: null,
    lines: [],  // [time in ms, text] of each transcript line, for measurements
    pending: () => persist.pending || persist.syncing,
    frames: 0,
  };
  const count = () => { window.pawhouse.frames++; requestAnimationFrame(count); };
  requestAnimationFrame(count);
})();
