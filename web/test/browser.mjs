// The page in headless Chromium at a phone's size, played by touch: the privacy screens, the
// fridge, a food dragged to the cat's mouth (+5 coins), the coins kept across a reload, a
// picture that is not blank, the app-open ad on a return, a refused IndexedDB, portrait and a
// lost WebGL context, and three e2e scripts played inside the page
// (?script=NAME).
// Usage: node web/test/browser.mjs PAGE_DIR [SCREENSHOT.png]
import { existsSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { inflateSync } from "node:zlib";
import { launchChromium, phone, servePage } from "./page.mjs";

const pageDir = process.argv[2];
const shotPath = process.argv[3];
if (!pageDir || !existsSync(join(pageDir, "index.html"))) {
  console.error("usage: browser.mjs PAGE_DIR [SCREENSHOT.png] (PAGE_DIR holds index.html: run scripts/web)");
  process.exit(2);
}

const { server, base } = await servePage(pageDir);
const browser = await launchChromium();

let passed = 0, failed = 0;
async function check(name, fn) {
  try { await fn(); passed++; console.log(`ok: ${name}`); }
  catch (e) { failed++; console.log(`FAILED: ${name}: ${e.message}`); }
}
function expect(cond, what) { if (!cond) throw new Error(what); }

async function waitFor(what, fn, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// A page whose console is kept; query() is the page's pawhouse.query.
async function open(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  await page.goto(url);
  const query = (q) => page.evaluate((q) => (window.Module && window.Module.calledRun ? window.pawhouse.query(q) : "error: starting"), q);
  return { page, lines, query };
}

// Where to touch, in CSS pixels, from an answer "fx fy"; null while the answer is an error.
const point = (answer) => {
  if (answer.startsWith("error")) return null;
  const [fx, fy] = answer.split(" ").map(Number);
  return { x: fx * phone.viewport.width, y: fy * phone.viewport.height };
};

// A finger put down, moved over `steps` events (one a frame at 60 per second) and lifted.
async function drag(page, from, to, steps, holdMs) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
  await touch("touchStart", from);
  for (let i = 1; i <= steps; i++) {
    await touch("touchMove", { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(holdMs);
  await touch("touchEnd", null);
}

// Enough different byte values in the picture's pixel data: not one flat colour.
function notBlank(png) {
  let at = 8; const idat = [];
  while (at < png.length) {
    const len = png.readUInt32BE(at), type = png.toString("ascii", at + 4, at + 8);
    if (type === "IDAT") idat.push(png.subarray(at + 8, at + 8 + len));
    at += 12 + len;
  }
  const pixels = inflateSync(Buffer.concat(idat));
  const seen = new Set();
  for (let i = 0; i < pixels.length; i += 97) seen.add(pixels[i]);
  return seen.size;
}

const context = await browser.newContext(phone);
let cash = null;
await check("a first visit is played by touch to the kitchen, the fridge and a feed of +5 coins", async () => {
  const { page, lines, query } = await open(context, base);
  const consent = point(await waitFor("the consent form", async () => point(await query("consent")) && (await query("consent")), 30));
  await page.touchscreen.tap(consent.x, consent.y);
  const accept = point(await waitFor("the privacy screen's Accept", async () => { const a = await query("screen Accept"); return point(a) && a; }, 10));
  await page.touchscreen.tap(accept.x, accept.y);
  await waitFor("the kitchen (scene Pet)", async () => (await query("scene")) === "Pet", 40);
  await page.waitForTimeout(1000);
  const door = point(await query("screen FridgeDoor"));
  expect(door, "the fridge door is not on screen: " + (await query("screen FridgeDoor")));
  await page.touchscreen.tap(door.x, door.y);
  await waitFor("the fridge open", async () => (await query("get FridgeDoor")) === "1", 5);
  await page.waitForTimeout(500);
  const milk = point(await query("screen Milk")), mouth = point(await query("screen CatMouth"));
  expect(milk && mouth, `milk ${await query("screen Milk")}, mouth ${await query("screen CatMouth")}`);
  const before = Number(await query("get TotalCash"));
  await drag(page, milk, mouth, 60, 500);
  const after = await waitFor("the coins for the feed", async () => { const c = Number(await query("get TotalCash")); return c !== before && c; }, 5);
  expect(after === before + 5, `coins went from ${before} to ${after}, not +5`);
  cash = after;
  const shot = await page.screenshot({ path: shotPath });
  // Away and back (a phone switching apps takes the page's focus): the app-open ad on return.
  expect((await query("ad")) === "none", `a full-screen ad is up before leaving: ${await query("ad")}`);
  await page.evaluate(() => window.dispatchEvent(new Event("blur")));
  await page.waitForTimeout(1000);
  await page.evaluate(() => window.dispatchEvent(new Event("focus")));
  await waitFor("the app-open ad on return", async () => (await query("ad")) === "app open", 5);
  const colours = notBlank(shot);
  expect(colours > 16, `the screenshot is blank (${colours} byte values)`);
  expect(!lines.some((l) => l.startsWith("pageerror")), lines.filter((l) => l.startsWith("pageerror")).join("; "));
  // A reload keeps the coins: the page copies the store to IndexedDB within 5 s of a write.
  const saves = await page.evaluate(() => window.pawhouse.saves);
  await waitFor("the progress saved in IndexedDB", () => page.evaluate((n) => window.pawhouse.saves > n && !window.pawhouse.pending(), saves), 10);
  cash = Number(await query("get TotalCash"));
  await page.reload();
  await waitFor("the game after the reload", async () => { const s = await query("scene"); return s && !s.startsWith("error"); }, 30);
  const kept = await query("get TotalCash");
  expect(Number(kept) === cash, `after the reload the coins are ${kept}, not ${cash}`);
  await page.close();
});

await check("a browser that refuses IndexedDB gets the message and the choice to play on", async () => {
  const ctx = await browser.newContext(phone);
  // As in private mode: opening a database is refused.
  await ctx.addInitScript(() => {
    const refusing = { open() { throw new DOMException("refused", "SecurityError"); } };
    Object.defineProperty(window, "indexedDB", { get: () => refusing });
  });
  const { page, query } = await open(ctx, base);
  const message = page.locator("#message");
  await message.waitFor({ state: "visible", timeout: 20000 });
  expect(/will not keep your progress/.test(await message.innerText()), "the message does not say progress is lost");
  expect((await query("scene")).startsWith("error"), "the game started before the player chose");
  const button = await page.locator("#message-button").boundingBox();
  await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
  await waitFor("the game after playing on", async () => { const c = await query("consent"); return !c.startsWith("error") && c; }, 30);
  await ctx.close();
});

await check("a portrait phone is asked to turn; a lost WebGL context is reported, not left frozen", async () => {
  const ctx = await browser.newContext({ ...phone, viewport: { width: 360, height: 800 } });
  const { page, query } = await open(ctx, base);
  await page.locator("#turn").waitFor({ state: "visible", timeout: 5000 });
  await page.setViewportSize({ width: 800, height: 360 });
  await page.locator("#turn").waitFor({ state: "hidden", timeout: 5000 });
  await waitFor("the game", async () => { const c = await query("consent"); return !c.startsWith("error") && c; }, 30);
  await page.evaluate(() => document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context").loseContext());
  await page.locator("#message").waitFor({ state: "visible", timeout: 5000 });
  expect(/graphics were reset/.test(await page.locator("#message").innerText()), "the message does not tell of the lost graphics");
  await ctx.close();
});

for (const name of ["boot", "kitchen_feed", "errand-post"]) {
  await check(`?script=${name} plays e2e/${name}.paw in the page and ends with "exit 0"`, async () => {
    const ctx = await browser.newContext(phone);
    const { lines } = await open(ctx, `${base}?script=${name}`);
    const exit = await waitFor("the exit line", async () => lines.find((l) => /^exit \d+$/.test(l)), 180);
    if (exit !== "exit 0") console.log(lines.slice(-15).join("\n"));
    expect(exit === "exit 0", `the script ended with "${exit}"`);
    await ctx.close();
  });
}

await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
