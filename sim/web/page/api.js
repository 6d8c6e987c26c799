// The page's requests: every action becomes one scenario line, sent to the device in order.
export const $ = (id) => document.getElementById(id);

export function show(message, isError) {
  $("message").textContent = message;
  $("message").className = isError ? "error" : "";
}

export async function post(path, body) {
  const response = await fetch(path, {method: "POST", headers: {"Content-Type": "application/json"}, body: JSON.stringify(body)});
  const answer = await response.json();
  if (!response.ok) throw new Error(answer.error || response.statusText);
  return answer;
}

let queue = Promise.resolve();

// Lines run one after another, in the order the user made them.
export function run(line) {
  queue = queue.then(() => post("/api/command", {line}))
    .then((answer) => { if (answer.output.length) show(JSON.stringify(answer.output.at(-1)).slice(0, 300)); return answer; })
    .catch((error) => show(line + ": " + error.message, true));
  return queue;
}

export async function dump(name) {
  const response = await fetch("/api/dump/" + name);
  return response.ok ? response.json() : null;
}

export async function status() {
  return (await fetch("/api/status")).json();
}
