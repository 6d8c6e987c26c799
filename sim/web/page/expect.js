// "Expect this": what the device shows now, a dump's value or the screen, becomes an expectation in the
// session, so that the downloaded session replays as a test (trivela-sim test) and fails once the
// behaviour changes. A picture of the screen is kept beside the session as its reference.
import {$, post, show} from "./api.js";

async function loadDumps() {
  const answer = await (await fetch("/api/dumps")).json();
  for (const name of answer.dumps) $("expect-dump").add(new Option(name, name));
}

function keepPicture(name) {
  const link = document.createElement("a");
  link.href = "/api/reference/" + encodeURIComponent(name);
  link.download = name;
  link.textContent = name;
  $("expect-pictures").append(link);
  link.click();
}

async function expect(body) {
  try {
    const answer = await post("/api/expect", body);
    show(answer.line);
    if (answer.picture) keepPicture(answer.picture);
  } catch (error) {
    show("Expect this: " + error.message, true);
  }
}

$("expect-form").addEventListener("submit", (event) => {
  event.preventDefault();
  expect({dump: $("expect-dump").value, path: $("expect-path").value});
});
$("expect-screen").addEventListener("click", () => expect({screen: true}));

loadDumps();
