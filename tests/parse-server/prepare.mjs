// Waits for a freshly started parse-server to answer its health address, then creates the
// classes the settings panel writes to, as the server's operator would (client class
// creation is off). A class that already exists is kept.
const server = process.env.TARNWICK_PARSE_SERVER;
const masterKey = process.env.TARNWICK_PARSE_MASTER_KEY;
const classes = {
  Installs: ['deviceId'],
  Bug_Reports: ['deviceId', 'deviceName', 'details', 'iOS'],
  Feature_Requests: ['deviceId', 'deviceName', 'details', 'iOS'],
};
const kAlreadyExists = 103;

async function healthy() {
  try {
    const answer = await fetch(`${server}/health`);
    return answer.status === 200 && (await answer.json()).status === 'ok';
  } catch {
    return false;  // refused while it starts
  }
}

async function waitUntilHealthy(seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await healthy()) return;
    await new Promise(resolve => setTimeout(resolve, 250));
  }
  throw new Error(`${server}/health did not answer {"status":"ok"} within ${seconds} s`);
}

async function createClass(className, fieldNames) {
  const fields = Object.fromEntries(fieldNames.map(name => [name, { type: 'String' }]));
  const answer = await fetch(`${server}/schemas/${className}`, {
    method: 'POST',
    headers: {
      'X-Parse-Application-Id': 'twserver',
      'X-Parse-Master-Key': masterKey,
      'Content-Type': 'application/json',
    },
    body: JSON.stringify({ className, fields }),
  });
  if (answer.ok) return;
  const error = await answer.json().catch(() => ({}));
  if (error.code !== kAlreadyExists) throw new Error(`creating ${className}: ${answer.status} ${JSON.stringify(error)}`);
}

await waitUntilHealthy(60);
for (const [className, fieldNames] of Object.entries(classes)) await createClass(className, fieldNames);
