// Drives the live page in Debian's chromium: `node run.mjs TRIVELA_SIM CASE`. Exits 77 (skipped) with a
// message where chromium cannot start; each case runs in a process of its own.
import {spawn, execFileSync} from "node:child_process";
import {cases, noteDraws, Skip} from "./cases.mjs";

const [simulator, caseName] = process.argv.slice(2);
const SKIP = 77;

function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch {}
  }
  return null;
}

async function loadPlaywright() {
  try { return (await import("playwright-core")).chromium; } catch { return null; }
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(simulator, ["serve", "--port", "0"], {stdio: ["ignore", "pipe", "inherit"]});
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const found = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) resolve({server, url: found[0]});
    });
    server.on("exit", (code) => reject(new Error("the simulator ended with " + code)));
  });
}

const test = cases[caseName];
if (!test) { console.error("no browser test named " + caseName); process.exit(2); }
const executablePath = findChromium();
const chromium = await loadPlaywright();
if (!executablePath || !chromium) {
  console.log(`SKIPPED: ${executablePath ? "playwright-core is not installed (npm install in tests/browser)" : "chromium is not on PATH"}`);
  process.exit(SKIP);
}
let browser;
try {
  // The sandbox needs user namespaces, which root does not get here.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  browser = await chromium.launch({executablePath, args, timeout: 30000});
} catch (error) {
  console.log("SKIPPED: chromium cannot start: " + error.message.split("\n")[0]);
  process.exit(SKIP);
}
const {server, url} = await startServer();
let failed = false, skipped = false;
try {
  var page = await browser.newPage({viewport: {width: 1280, height: 900}});
  await page.addInitScript(noteDraws);
  page.on("pageerror", (error) => { console.error("page error: " + error.message); failed = true; });
  await page.goto(url);
  await test(page, url, simulator, browser);
  console.log("passed: " + caseName);
} catch (error) {
  if (error instanceof Skip) {
    console.log("SKIPPED: " + error.message);
    skipped = true;
  } else {
    console.error("FAILED: " + caseName + ": " + (error.stack || error));
    // What the device went through, to replay the failure with trivela-sim run.
    const session = await fetch(url + "api/session").then((response) => response.text(), () => "");
    console.error("the session:\n" + session);
    console.error("the page's message: " + await page.locator("#message").textContent().catch(() => ""));
    failed = true;
  }
} finally {
  await browser.close();
  server.kill("SIGTERM");
}
process.exit(failed ? 1 : skipped ? SKIP : 0);
