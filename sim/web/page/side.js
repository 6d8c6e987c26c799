// The side panels: apps and their badges, settings and the panel's lock, the device chooser, the session.
import {$, dump, post, run, show} from "./api.js";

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
  $("lock-code").value = "";
  run('settings {"pass": true}').then(refreshSettings);
});

$("reboot-form").addEventListener("submit", async (event) => {
  event.preventDefault();
  show("rebooting…");
  try {
    window.dispatchEvent(new CustomEvent("status", {detail: await post("/api/reboot", {device: $("device-name").value, fixture: $("fixture-name").value || null})}));
    show("rebooted");
    refreshApps();
  } catch (error) { show(error.message, true); }
});

function cell(row, content) { const td = row.insertCell(); if (content instanceof Node) td.append(content); else td.textContent = content; return td; }

export async function refreshApps() {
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

export async function refreshSettings() {
  $("settings").textContent = JSON.stringify(await dump("settings"), null, 1);
}

async function loadDevices() {
  const answer = await (await fetch("/api/devices")).json();
  for (const name of answer.devices) $("device-name").add(new Option(name, name));
  for (const name of answer.fixtures) $("fixture-name").add(new Option(name, name));
}

loadDevices();
refreshApps();
refreshSettings();
setInterval(refreshSettings, 3000);
