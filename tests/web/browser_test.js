#!/usr/bin/env node
// Tarnwick's browser build in a real browser: Debian's chromium, headless, driven by
// puppeteer-core, with a phone's screen (412 x 915 CSS pixels at a device pixel ratio of 2.6)
// and touch. It serves the page folder on 127.0.0.1 and checks, in order:
//   - the page loads and the home screen appears (a screenshot with real content), with no
//     error on the console at any point of the run;
//   - a tap on PLAY starts a level, and a finger dragged sideways steers the pencil;
//   - a hidden page pauses the game and a shown page resumes it;
//   - the browser's back (a step back in its history) is the game's back: it pauses a level and
//     resumes it, opens and closes the home screen's "Quit Tarnwick?", and the page stays;
//     YES to the question leaves the game for the page before it, the player's data saved;
//   - a reminder falls due in a hidden page: with notifications allowed the browser shows it
//     (through the page's service worker where a page makes none of its own), with them
//     refused the desktop's line reaches the console; the game's next background closes it;
//   - the home screen's SHARE hands the browser's share the text and the picture as a PNG,
//     within the tap's activation; without the Web Share API the picture is downloaded;
//   - the coins and the level a played level leaves survive a reload of the page;
//   - the bot (?headless&autoplay&levels=5&seed=1) prints its five level lines, which are
//     compared with the native program's when --native-lines names a file of them.
// The game is seen through its probe (harness/GameProbe.h, Module.ccall("tarnwick_probe")).
//
//   node tests/web/browser_test.js WEB_FOLDER [--native-lines FILE] [--shots DIR]
// Exits 0 when every check passed, 1 naming the failed ones. The browser is the `chromium` on
// PATH, or TARNWICK_CHROMIUM.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const {execFileSync} = require("child_process");
const puppeteer = require("puppeteer-core");

const kViewport = {width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true};
const kSavedLine = "tarnwick: the player's data is saved in the browser";

function parseArguments(argv) {
  const options = {folder: null, nativeLines: null, shots: null};
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === "--native-lines") options.nativeLines = argv[++i];
    else if (argv[i] === "--shots") options.shots = argv[++i];
    else options.folder = argv[i];
  }
  if (!options.folder || !fs.existsSync(path.join(options.folder, "tarnwick.html"))) {
    console.error("usage: browser_test.js WEB_FOLDER [--native-lines FILE] [--shots DIR]");
    process.exit(2);
  }
  return options;
}

// A page the player came from, for the game's page to leave to.
const kBeforeTheGame = "/before-the-game";

// A static file server for the page folder on a free port of 127.0.0.1, and kBeforeTheGame.
function serve(folder) {
  const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
    ".data": "application/octet-stream"};
  const server = http.createServer((request, response) => {
    const address = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (address === kBeforeTheGame) {
      response.writeHead(200, {"Content-Type": "text/html"}).end(
        "<!doctype html><title>before the game</title><link rel=\"icon\" href=\"data:,\">" +
        "<p>A page before the game.");
      return;
    }
    const name = path.basename(address);
    const file = path.join(folder, name);
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {"Content-Type": types[path.extname(name)] || "application/octet-stream",
      "Cache-Control": "no-store"});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function findChromium() {
  if (process.env.TARNWICK_CHROMIUM) return process.env.TARNWICK_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (error) {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (scripts/install-deps --web installs it)");
}

// WebGL 2 without a GPU: ANGLE on SwiftShader, which chromium allows for trusted pages only on
// request. Nothing of the browser's own goes to the network; a fresh profile each run. The
// sandbox needs an unprivileged user, so it is off only when the tests run as root.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-chromium-"));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
    "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-extensions",
    "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
    userDataDir: profile});
  return {browser, profile};
}

// One page of the phone, with every console line kept. `setUp` runs in the page before its
// own scripts; `before` is an address opened first, to be the page the game's page leaves to.
async function openPhonePage(context, address, log, {setUp = null, before = null} = {}) {
  const page = await context.newPage();
  if (setUp) await page.evaluateOnNewDocument(setUp);
  await page.emulate({viewport: kViewport, userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
    "Chrome/126.0 Mobile Safari/537.36"});
  page.lines = [];
  page.on("console", (message) => {
    const line = message.text();
    page.lines.push(line);
    if (message.type() === "error") log.errors.push(line);
  });
  page.on("pageerror", (error) => log.errors.push("page error: " + error.message));
  if (before) await page.goto(before, {waitUntil: "load"});
  await page.goto(address, {waitUntil: "load"});
  return page;
}

// The probe's answer once it has stayed the same over a few frames, twice in a row (a button
// that has stopped moving), and `accept` takes it.
async function waitForStill(page, question, seconds, accept = () => true) {
  let last = null;
  let stillReads = 0;
  return waitFor(page, `the probe's "${question}" to stand still`, async () => {
    const frames = Number(await probe(page, "frames"));
    await waitForProbe(page, "frames", (now) => Number(now) >= frames + 3, seconds);
    const answer = await probe(page, question);
    stillReads = answer !== "" && answer === last && accept(answer) ? stillReads + 1 : 0;
    last = answer;
    return stillReads >= 2 ? answer : null;
  }, seconds);
}

// The browser's back button: one step back in the page's history, which the game keeps on
// its own page (a same-document step).
async function pressBrowserBack(page) {
  await page.goBack({timeout: 10000});
}

// Puts another tab of the same browser in front, which hides `page` as a phone's home button
// does; resolves with that tab once the page reads hidden.
async function hide(context, page) {
  const other = await context.newPage();
  await other.bringToFront();
  await waitFor(page, "the page to be hidden",
    () => page.evaluate(() => document.visibilityState === "hidden"), 10);
  return other;
}

async function tapAt(page, answer) {
  const [x, y] = answer.split(",").map(Number);
  await page.touchscreen.tap(x * kViewport.width, y * kViewport.height);
}

function probe(page, question) {
  return page.evaluate((q) => window.Module && Module.calledRun ?
    Module.ccall("tarnwick_probe", "string", ["string"], [q]) : null, question);
}

async function waitFor(page, what, test, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function waitForProbe(page, question, accept, seconds) {
  return waitFor(page, `the probe's "${question}"`, async () => {
    const answer = await probe(page, question);
    return answer !== null && accept(answer) ? answer : null;
  }, seconds);
}

async function waitForLine(page, pattern, seconds, from = 0) {
  return waitFor(page, `a console line ${pattern}`,
    async () => page.lines.slice(from).find((line) => pattern.test(line)) || null, seconds);
}

// Distinct colours of the screenshot, counted by the browser itself (a blank or one-colour
// page has a handful).
async function distinctColours(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return colours.size;
  }, png);
}

async function screenshot(page, options, name) {
  const png = await page.screenshot({encoding: "base64"});
  if (options.shots) {
    fs.mkdirSync(options.shots, {recursive: true});
    fs.writeFileSync(path.join(options.shots, name), Buffer.from(png, "base64"));
  }
  return png;
}

// Drags one finger from (x0, y) to (x1, y) in CSS pixels over about a second, so that slow
// frames (a loaded machine) still see it move; then lets the pencil come to rest.
async function drag(page, x0, x1, y) {
  await page.touchscreen.touchStart(x0, y);
  for (let step = 1; step <= 20; ++step) {
    await page.touchscreen.touchMove(x0 + ((x1 - x0) * step) / 20, y);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await page.touchscreen.touchEnd();
  let last = await probe(page, "pencil");
  for (let tries = 0; tries < 10; ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 300));
    const now = await probe(page, "pencil");
    if (now === last) break;
    last = now;
  }
}

const checks = [];
function check(name, passed, detail) {
  checks.push({name, passed});
  console.log(`${passed ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

// Home screen, PLAY, steering, background and foreground.
async function playThroughTouch(context, base, options, log) {
  const started = Date.now();
  const page = await openPhonePage(context, base, log);
  await waitForProbe(page, "frames", (frames) => Number(frames) >= 1, 120);
  const firstFrame = (Date.now() - started) / 1000;
  const play = (await waitForProbe(page, "play", (answer) => answer !== "", 60)).split(",");
  await new Promise((resolve) => setTimeout(resolve, 1000));  // the home screen's entrance
  const colours = await distinctColours(page, await screenshot(page, options, "home.png"));
  check("the home screen appears", colours > 50, `${colours} colours; first frame after ` +
    `${firstFrame.toFixed(1)} s`);

  const frameTime = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (now) => {
      times.push(now);
      if (times.length < 61) requestAnimationFrame(tick);
      else resolve((times[60] - times[0]) / 60);
    };
    requestAnimationFrame(tick);
  }));
  console.log(`     frame time on the home screen: ${frameTime.toFixed(1)} ms`);

  await page.touchscreen.tap(Number(play[0]) * kViewport.width, Number(play[1]) * kViewport.height);
  await waitForProbe(page, "scene", (scene) => scene === "Ingame", 60);
  await waitForProbe(page, "pencil", (answer) => answer !== "", 30);
  check("a tap on PLAY starts a level", true);
  await screenshot(page, options, "ingame.png");

  // The first touch of a level sets the pencil running.
  const y = kViewport.height * 0.75;
  await drag(page, kViewport.width * 0.5, kViewport.width * 0.5, y);

  // The browser's back pauses the level (the game's back), and again resumes it, in the page;
  // early in the level, which the pencil may not finish alive on a slow machine.
  await pressBrowserBack(page);
  const pausedByBack = await waitForProbe(page, "pause", (answer) => answer === "1", 10)
    .catch(() => "0");
  await pressBrowserBack(page);
  const resumedByBack = await waitForProbe(page, "pause", (answer) => answer === "0", 10)
    .catch(() => "1");
  check("the browser's back pauses a level and resumes it, in the page",
    pausedByBack === "1" && resumedByBack === "0" && page.url() === base,
    `pause ${pausedByBack} then ${resumedByBack}, at ${page.url()}`);

  // The drags steer. The offset is measured across the path, which a corner turns (and
  // recentres) in real time while the finger moves, so a pair of drags that a corner came
  // between is tried again, up to 3 times.
  let steered = false;
  let detail = "";
  for (let attempt = 1; attempt <= 3 && !steered; ++attempt) {
    const before = Number(await probe(page, "pencil"));
    // Each drag starts where the last ended, so the finger never jumps between them.
    await drag(page, kViewport.width * 0.5, kViewport.width * 0.8, y);
    const right = Number(await probe(page, "pencil"));
    await drag(page, kViewport.width * 0.8, kViewport.width * 0.5, y);
    const left = Number(await probe(page, "pencil"));
    steered = right !== before && left !== right &&
      Math.sign(right - before) !== Math.sign(left - right);
    detail += `${attempt > 1 ? "; " : ""}offset ${before}, after a drag to the right ${right}, ` +
      `after a drag back ${left}`;
  }
  check("a finger dragged sideways steers the pencil", steered, detail);

  // Another tab in front hides the game's page, as a phone's home button does.
  const other = await hide(context, page);
  const pausedAnswer = await waitForProbe(page, "paused", (answer) => answer === "1", 10)
    .catch(() => "0");
  const framesHidden = Number(await probe(page, "frames"));
  await new Promise((resolve) => setTimeout(resolve, 500));
  const framesStill = Number(await probe(page, "frames"));
  check("a hidden page pauses the game", pausedAnswer === "1" && framesStill === framesHidden,
    `paused ${pausedAnswer}, frames ${framesHidden} then ${framesStill}`);
  await page.bringToFront();
  await other.close();
  const resumed = await waitForProbe(page, "paused", (answer) => answer === "0", 10)
    .catch(() => "1");
  const framesAfter = await waitForProbe(page, "frames",
    (frames) => Number(frames) > framesStill + 5, 10).catch(() => String(framesStill));
  check("a shown page resumes the game", resumed === "0" && Number(framesAfter) > framesStill,
    `paused ${resumed}, frames ${framesStill} then ${framesAfter}`);
  await page.close();
  return {firstFrame, frameTime};
}

// The game's reminder for a new player's daily reward, 30 s after the game goes to the
// background (game/services/NotificationManager).
const kReminder = {channel: "reward_coins_notification_chanel_id", title: "Hey. What's up !!!",
  text: "Your reward is ready. Claim it now !!!"};

// Keeps every notification the browser shows, and whether the page closed it since (the real
// Notification, listened to; the headless browser also puts one away on its own after a
// while, which the page's close is told apart from).
function recordNotifications() {
  const Shown = window.Notification;
  window.tarnwickNotifications = [];
  window.Notification = class extends Shown {
    constructor(title, options) {
      super(title, options);
      this.record = {title, body: options && options.body, visibility: null, closed: false};
      this.addEventListener("show", () => {
        this.record.visibility = document.visibilityState;
        window.tarnwickNotifications.push(this.record);
      });
    }
    close() {
      this.record.closed = true;
      super.close();
    }
  };
}

// Chrome on Android makes no notification from a page's own `new Notification` (a TypeError
// tells the page to use its service worker); headless chromium on Linux does. This stand-in
// makes the constructor refuse the same way, so that the page's service worker path runs in
// the test; everything else (permission, the worker, its notifications) is the browser's own.
// What the page hands its worker is kept as it goes (the headless browser puts shown
// notifications away on its own after a while, so a later look at the worker's list may miss
// one); a notification counts as shown once the worker's showNotification has resolved.
function noPageNotifications() {
  const Shown = window.Notification;
  window.Notification = class extends Shown {
    constructor() {
      throw new TypeError("Failed to construct 'Notification': Illegal constructor. Use " +
        "ServiceWorkerRegistration.showNotification() instead.");
    }
  };
  window.tarnwickNotifications = [];
  const show = ServiceWorkerRegistration.prototype.showNotification;
  ServiceWorkerRegistration.prototype.showNotification = function (title, options) {
    const record = {title, body: options && options.body, visibility: document.visibilityState,
      shown: false};
    window.tarnwickNotifications.push(record);
    return show.call(this, title, options).then(() => { record.shown = true; });
  };
}

// A page of the game that goes to the background on its home screen, with notifications
// allowed ("shown"), allowed on a browser that shows them only through a service worker
// ("worker") or refused ("refused"); the first also gets the player's first touch and a back
// press, which asks "Quit Tarnwick?". The game schedules its reminders there; the caller looks
// for them later, while the page stays hidden and the other checks run.
async function hideWithReminders(context, base, log, how) {
  const origin = new URL(base).origin;
  const allowed = how !== "refused";
  await context.overridePermissions(origin, allowed ? ["notifications"] : []);
  const page = await openPhonePage(context, base, log,
    {setUp: how === "worker" ? noPageNotifications : recordNotifications,
      before: how === "shown" ? origin + kBeforeTheGame : null});
  await waitForProbe(page, "play", (answer) => answer !== "", 120);
  let quitAsked = null;
  if (how === "shown") {
    // The player's first touch, on the title (no button there); then back.
    await page.touchscreen.tap(kViewport.width * 0.5, kViewport.height * 0.2);
    await pressBrowserBack(page);
    quitAsked = await waitForProbe(page, "quit", (answer) => answer === "1", 10).catch(() => "0");
  }
  const other = await hide(context, page);
  return {page, other, context, how, quitAsked, hiddenAt: Date.now()};
}

async function checkReminder(hidden) {
  const {page, how} = hidden;
  const line = `tarnwick notification [${kReminder.channel}] ${kReminder.title}: ${kReminder.text}`;
  const seconds = Math.max(5, 50 - (Date.now() - hidden.hiddenAt) / 1000);
  if (how !== "refused") {
    const shown = await waitFor(page, "the browser to show the reminder", async () => {
      const list = await page.evaluate(() => window.tarnwickNotifications);
      return list.find((n) => n.title === kReminder.title && n.body === kReminder.text &&
        n.shown !== false);
    }, seconds).catch(() => null);
    check(how === "shown" ?
      "a reminder due in a hidden page is shown by the browser (notifications allowed)" :
      "where a page makes no notification of its own its service worker shows the reminder",
    shown !== null && shown.visibility === "hidden" && !page.lines.includes(line),
    shown ? `shown while the page was ${shown.visibility}` : "not shown; handed over " +
      await page.evaluate(() => JSON.stringify(window.tarnwickNotifications)) +
      "; the page said:\n     " +
      page.lines.filter((l) => /notification|service worker/.test(l)).join("\n     "));
  } else {
    const printed = await waitForLine(page, new RegExp("^" + line.replace(/[.*+?^${}()|[\]\\]/g,
      "\\$&") + "$"), seconds).catch(() => null);
    const shown = await page.evaluate(() => window.tarnwickNotifications.length);
    check("a reminder due with notifications refused takes the console line",
      printed !== null && shown === 0, `${printed ? "printed" : "not printed"}, ${shown} shown`);
  }
}

// Back on the shown page, then in the background once more: the game cancels what it showed
// and scheduled (it closes the reminder shown) and schedules anew.
async function cancelOnNextBackground(hidden, context) {
  const {page, other} = hidden;
  await page.bringToFront();
  await other.close();
  await waitForProbe(page, "paused", (answer) => answer === "0", 10);
  const openBefore = await page.evaluate(() =>
    window.tarnwickNotifications.some((n) => !n.closed));
  const again = await hide(context, page);
  const closed = await waitFor(page, "the reminder to close", () => page.evaluate(() =>
    window.tarnwickNotifications.some((n) => n.closed)), 10).catch(() => false);
  check("the next time the game goes to the background it closes the reminder it showed",
    openBefore && closed, `open until then ${openBefore}, closed ${closed}`);
  await page.bringToFront();
  await again.close();
  await waitForProbe(page, "paused", (answer) => answer === "0", 10);
}

// Back on the shown page: back closes the question the earlier back asked, back asks it again,
// and YES leaves the game for the page before it once the player's data is saved.
async function quitThroughBack(hidden, base) {
  const {page} = hidden;
  await pressBrowserBack(page);
  const closed = await waitForProbe(page, "quit", (answer) => answer === "0", 10).catch(() => "1");
  await pressBrowserBack(page);
  const asked = await waitForProbe(page, "quit", (answer) => answer === "1", 10).catch(() => "0");
  check("the browser's back asks \"Quit Tarnwick?\" on the home screen and closes it, in the page",
    hidden.quitAsked === "1" && closed === "0" && asked === "1" && page.url() === base,
    `asked ${hidden.quitAsked}, closed ${closed === "0"}, asked again ${asked}, at ${page.url()}`);
  const yes = await waitForProbe(page, "button:Yes Button", (answer) => answer !== "", 10);
  const from = page.lines.length;
  await tapAt(page, yes);
  const before = new URL(kBeforeTheGame, base).href;
  const left = await waitFor(page, "the page to leave the game",
    async () => page.url() === before, 20).catch(() => false);
  const saved = page.lines.slice(from).some((line) => line.startsWith(kSavedLine));
  check("YES to the question leaves the game for the page before it, the data saved",
    left && saved, `at ${page.url()}, saved ${saved}`);
  await page.close();
}

// Headless chromium on Linux has no Web Share API (the desktop browsers that lack it take the
// page's fallback). This stand-in takes its place only where it is missing, so that the page's
// share can be seen at all: it records what the page hands it and whether the tap's activation
// was still there, and refuses without one, as the real share does.
function shareStandIn() {
  if (typeof navigator.share === "function") return;
  window.tarnwickShares = [];
  Object.defineProperty(Navigator.prototype, "canShare", {configurable: true,
    value: (data) => (data.files || []).every((file) => file.type === "image/png")});
  Object.defineProperty(Navigator.prototype, "share", {configurable: true,
    value: async function (data) {
      const active = navigator.userActivation.isActive;
      const files = await Promise.all((data.files || []).map(async (file) => ({name: file.name,
        type: file.type, bytes: Array.from(new Uint8Array(await file.arrayBuffer()))})));
      window.tarnwickShares.push({title: data.title, text: data.text, files, active});
      if (!active) throw new DOMException("the share needs a tap", "NotAllowedError");
    }});
}

// SHARE on the home screen (the settings folded out), once through the browser's share and
// once without it. The picture is one an earlier run left in the cache folder (a level's end
// writes it there, /data/cache with the page's --data-dir /data): a small PNG the test draws.
async function shareFromHome(browser, base, log) {
  const context = await browser.createBrowserContext();
  const page = await openPhonePage(context, base, log, {setUp: shareStandIn});
  await waitForProbe(page, "play", (answer) => answer !== "", 120);
  const picture = await page.evaluate(async () => {
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = 8;
    canvas.getContext("2d").fillRect(2, 2, 4, 4);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
    const bytes = new Uint8Array(await blob.arrayBuffer());
    try { Module.FS.mkdir("/data/cache"); } catch (error) { /* already there */ }
    Module.FS.writeFile("/data/cache/Screenshot.png", bytes);
    return Array.from(bytes);
  });
  // The home screen comes in moving, and the columns fold out row by row: a button is tapped
  // once it stands still (SHARE folded in stands left of the screen).
  await tapAt(page, await waitForStill(page, "button:Setting Button", 20));
  const share = await waitForStill(page, "button:Share Button", 20,
    (answer) => Number(answer.split(",")[0]) > 0);

  await tapAt(page, share);
  const shared = await waitFor(page, "the share",
    () => page.evaluate(() => window.tarnwickShares[0]), 10).catch(() => null);
  const file = shared && shared.files[0];
  check("SHARE hands the browser's share the text and the picture as a PNG, within the tap",
    shared !== null && shared.active && /^Can you beat my score!!! /.test(shared.text) &&
    shared.files.length === 1 && file.name === "Screenshot.png" && file.type === "image/png" &&
    file.bytes.join() === picture.join(),
    shared ? `activation ${shared.active}, "${shared.text}", ` +
      shared.files.map((f) => `${f.name} ${f.type} ${f.bytes.length} bytes`).join() : "no share");

  // Without the API: the picture comes down as a download, caught by the browser itself.
  await page.evaluate(() => {
    delete Navigator.prototype.share;
    delete Navigator.prototype.canShare;
  });
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-downloads-"));
  const session = await browser.target().createCDPSession();
  try {
    await session.send("Browser.setDownloadBehavior", {behavior: "allowAndName",
      browserContextId: context.id, downloadPath: downloads, eventsEnabled: true});
    const names = {};
    const done = new Promise((resolve) => {
      session.on("Browser.downloadWillBegin", (event) => { names[event.guid] = event.suggestedFilename; });
      session.on("Browser.downloadProgress", (event) => {
        if (event.state === "completed") resolve(event.guid);
      });
    });
    await tapAt(page, share);
    const guid = await Promise.race([done,
      new Promise((resolve) => setTimeout(() => resolve(null), 10000))]);
    const bytes = guid ? Array.from(fs.readFileSync(path.join(downloads, guid))) : [];
    check("without the Web Share API SHARE downloads the picture",
      guid !== null && names[guid] === "Screenshot.png" && bytes.join() === picture.join(),
      guid ? `${names[guid]}, ${bytes.length} bytes` : "no download");
  } finally {
    await session.detach();
    fs.rmSync(downloads, {recursive: true, force: true});
  }
  await page.close();
  await context.close();
}

// The bot plays one level (at fixed frames, without drawing, to be quick) and quits, which
// saves; a reload must show the same coins and level.
async function survivesReload(context, base, log) {
  const page = await openPhonePage(context, base + "?headless&autoplay&levels=1&seed=2", log);
  const line = await waitForLine(page, /^level=1 outcome=/, 240);
  const ended = page.lines.length;
  await waitForLine(page, new RegExp("^" + kSavedLine), 30, ended - 1);
  // The run's end quits the game, which leaves its tab for the page before once every save
  // is done (PageHistory::Leave): a reload in that tab could meet that navigation and be cut
  // off. So the game is left to finish, and the reloads run in a tab of their own.
  await waitFor(page, "the game to finish saving and leave", async () => {
    try {
      return await page.evaluate(() => typeof Module === "undefined" ||
        (Module.tarnwickHistory.leaving && !Module.tarnwickSaving && !Module.tarnwickSaveAgain));
    } catch (error) {
      return true;  // the tab is already on its way to the page before
    }
  }, 30);
  await page.close();
  // A new player starts at level 1: a later level can only come from the saved data.
  const reloaded = await openPhonePage(context, base, log);
  const reads = [];
  for (let load = 0; load < 2; ++load) {
    if (load > 0) await reloaded.goto(base, {waitUntil: "load"});
    const coins = await waitForProbe(reloaded, "coins", () => true, 120);
    reads.push({coins, level: await probe(reloaded, "level")});
  }
  check("the coins and the level survive a reload", Number(reads[0].level) > 1 &&
    reads[0].coins === reads[1].coins && reads[0].level === reads[1].level,
    `after "${line}": coins ${reads[0].coins} then ${reads[1].coins}, level ` +
    `${reads[0].level} then ${reads[1].level}`);
  await reloaded.close();
}

// The bot's five levels in the page, without drawing, at the native program's fixed frames.
async function botLines(context, base, options, log) {
  const page = await openPhonePage(context, base + "?headless&autoplay&levels=5&seed=1", log);
  await waitFor(page, "five level lines",
    async () => page.lines.filter((line) => /^level=\d+ outcome=/.test(line)).length >= 5, 300);
  // A doubling after the fifth level prints one more line before the run ends.
  await waitForLine(page, /^tarnwick: ran \d+ headless frames/, 30);
  const lines = page.lines.filter((line) => /^level=/.test(line));
  console.log(lines.map((line) => "     " + line).join("\n"));
  check("the bot prints its five level lines", lines.filter((l) => /outcome=/.test(l)).length === 5);
  if (options.nativeLines) {
    const native = fs.readFileSync(options.nativeLines, "utf8").split("\n")
      .filter((line) => /^level=/.test(line));
    const same = native.length === lines.length && native.every((line, i) => line === lines[i]);
    check("the bot's lines are the native program's", same,
      same ? "" : "native:\n" + native.map((line) => "     " + line).join("\n"));
  }
  await page.close();
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const server = await serve(path.resolve(options.folder));
  const base = `http://127.0.0.1:${server.address().port}/tarnwick.html`;
  const {browser, profile} = await launch();
  const log = {errors: []};
  let figures = null;
  const hidden = [];
  try {
    // The two reminder pages go to the background first, side by side: their reminders fall
    // due while the other checks run.
    const steps = [
      async () => hidden.push(...await Promise.all(["shown", "worker", "refused"].map(
        async (how) => hideWithReminders(await browser.createBrowserContext(), base, log, how)))),
      async () => shareFromHome(browser, base, log),
      async () => { figures = await playThroughTouch(browser.defaultBrowserContext(), base, options, log); },
      async () => survivesReload(await browser.createBrowserContext(), base, log),
      async () => botLines(await browser.createBrowserContext(), base, options, log),
      async () => { for (const page of hidden) await checkReminder(page); },
      async () => {
        const shown = hidden.find((page) => page.how === "shown");
        await cancelOnNextBackground(shown, shown.context);
        await quitThroughBack(shown, base);
      },
    ];
    for (const step of steps) {
      const started = Date.now();
      try {
        await step();
        console.log(`     (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        check("a step of the run finished", false, error.message);
      }
    }
    check("no error on the console", log.errors.length === 0, log.errors.join("\n     "));
    if (figures) {
      console.log(`first frame ${figures.firstFrame.toFixed(1)} s, frame time ` +
        `${figures.frameTime.toFixed(1)} ms`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  const failed = checks.filter((c) => !c.passed).map((c) => c.name);
  if (failed.length > 0) {
    console.log(`browser tests: ${failed.length} failed: ${failed.join("; ")}`);
    process.exit(1);
  }
  console.log(`browser tests: all ${checks.length} passed`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
