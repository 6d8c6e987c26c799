// The live page: every action becomes one scenario line sent to the device, in order.
"use strict";

const $ = (id) => document.getElementById(id);
let queue = Promise.resolve();

function show(message, isError) {
  $("message").textContent = message;
  $("message").className = isError ? "error" : "";
}

async function post(path, body) {
  const response = await fetch(path, {method: "POST", headers: {"Content-Type": "application/json"}, body: JSON.stringify(body)});
  const answer = await response.json();
  if (!response.ok) throw new Error(answer.error || response.statusText);
  return answer;
}

// Lines run one after another, in the order the user made them.
function run(line) {
  queue = queue.then(() => post("/api/command", {line}))
    .then((answer) => { if (answer.output.length) show(JSON.stringify(answer.output.at(-1)).slice(0, 300)); return answer; })
    .catch((error) => show(line + ": " + error.message, true));
  return queue;
}

// The mouse is a finger: down, moves and up reach the device as they happen, so a click is a tap, a hold
// a press and a drag a drag, with the user's own timing.
function screenPoint(event) {
  const screen = $("screen");
  const box = screen.getBoundingClientRect();
  const width = screen.naturalWidth || 768, height = screen.naturalHeight || 1024;
  const x = Math.round((event.clientX - box.left) * width / box.width);
  const y = Math.round((event.clientY - box.top) * height / box.height);
  return `${Math.max(0, Math.min(width, x))} ${Math.max(0, Math.min(height, y))}`;
}

let touching = false, lastMove = 0;
$("screen").addEventListener("mousedown", (event) => { touching = true; run("touch down " + screenPoint(event)); event.preventDefault(); });
$("screen").addEventListener("mousemove", (event) => {
  if (!touching || event.timeStamp - lastMove < 30) return;
  lastMove = event.timeStamp;
  run("touch move " + screenPoint(event));
});
window.addEventListener("mouseup", (event) => { if (touching) { touching = false; run("touch up " + screenPoint(event)); } });

for (const button of document.querySelectorAll("button[data-line]"))
  button.addEventListener("click", () => run(button.dataset.line));

const orientations = [1, 4, 2, 3];
let orientation = 0;
$("rotate").addEventListener("click", () => { orientation = (orientation + 1) % 4; run("rotate " + orientations[orientation]); });
let reachable = false;
$("reachability").addEventListener("click", () => { reachable = !reachable; run("reachability " + (reachable ? "on" : "off")); });
$("banner-button").addEventListener("click", () => run("banner " + (prompt("The banner's text", "Lunch at one?") || "Hello")));

$("line-form").addEventListener("submit", (event) => { event.preventDefault(); run($("line").value); });
$("setting-form").addEventListener("submit", (event) => {
  event.preventDefault();
  let value;
  try { value = JSON.parse($("setting-value").value); } catch { value = $("setting-value").value; }
  run("settings " + JSON.stringify({[$("setting-key").value]: value})).then(refreshSettings);
});

$("lock-form").addEventListener("submit", (event) => {
  event.preventDefault();
  run("passcode " + $("lock-code").value);
  run('settings {"pass": true}').then(refreshSettings);
});

let running = true;
$("clock").addEventListener("click", async () => {
  running = !running;
  await post("/api/clock", {running});
  $("clock").textContent = running ? "Pause clock" : "Run clock";
});

$("reboot-form").addEventListener("submit", async (event) => {
  event.preventDefault();
  show("rebooting…");
  try {
    await post("/api/reboot", {device: $("device-name").value, fixture: $("fixture-name").value || null});
    show("rebooted");
    refreshApps();
  } catch (error) { show(error.message, true); }
});

async function dump(name) {
  const response = await fetch("/api/dump/" + name);
  return response.ok ? response.json() : null;
}

function cell(row, content) { const td = row.insertCell(); if (content instanceof Node) td.append(content); else td.textContent = content; return td; }

async function refreshApps() {
  const apps = await dump("apps");
  const table = $("apps");
  table.replaceChildren();
  for (const app of (apps && apps.apps) || []) {
    const row = table.insertRow();
    cell(row, app.displayName).title = app.bundleIdentifier;
    const badge = document.createElement("input");
    badge.type = "number"; badge.min = 0; badge.value = app.badge || 0;
    badge.setAttribute("aria-label", "badge of " + app.displayName);
    badge.addEventListener("change", () => run(`badge ${app.bundleIdentifier} ${badge.value}`));
    cell(row, badge);
    const launch = document.createElement("button");
    launch.textContent = "Launch";
    launch.addEventListener("click", () => run("launch " + app.bundleIdentifier));
    cell(row, launch);
  }
}

async function refreshSettings() {
  $("settings").textContent = JSON.stringify(await dump("settings"), null, 1);
}

async function refreshLog() {
  const lines = await dump("log");
  if (lines) $("log").textContent = lines.join("\n");
}

async function loadDevices() {
  const answer = await (await fetch("/api/devices")).json();
  for (const name of answer.devices) $("device-name").add(new Option(name, name));
  for (const name of answer.fixtures) $("fixture-name").add(new Option(name, name));
}

loadDevices();
refreshApps();
refreshSettings();
setInterval(refreshLog, 1000);
setInterval(refreshSettings, 3000);
