// Waits for a freshly started parse-server to answer its health address, then sets up the
// classes the settings panel writes to, as the server's operator would (client class creation
// is off): each class with its fields, and class-level permissions that give the client key,
// which every device carries, only what the panel does. parse-server's own classes that a
// client key reaches are closed to everyone but the master key. A class that already exists is
// kept; a field it lacks is added, and its permissions are set again.
import { readFileSync } from 'node:fs';

const server = process.env.TARNWICK_PARSE_SERVER;
const masterKey = process.env.TARNWICK_PARSE_MASTER_KEY;
// The classes as the simulator's embedded server is set up with them: each with its fields
// and their types, and the operations open to the public.
const { classes } = JSON.parse(
  readFileSync(new URL('../../settings/resources/backend-setup.json.in', import.meta.url), 'utf8'));
// parse-server's own classes that answer the client key unless their permissions say
// otherwise. Its other own classes (_PushStatus, _JobStatus, _JobSchedule, _Audience,
// _Idempotency, _Hooks, _GlobalConfig, _GraphQLConfig) are the master key's alone already.
const builtInClasses = ['_User', '_Role', '_Session', '_Installation', '_Product'];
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

// The operator's request on a class's schema; its answer's body, or an error naming both.
async function schemaRequest(method, className, body) {
  const answer = await fetch(`${server}/schemas/${className}`, {
    method,
    headers: {
      'X-Parse-Application-Id': 'twserver',
      'X-Parse-Master-Key': masterKey,
      'Content-Type': 'application/json',
    },
    body: body && JSON.stringify(body),
  });
  const result = await answer.json().catch(() => ({}));
  if (!answer.ok) {
    const error = new Error(`${method} ${className}: ${answer.status} ${JSON.stringify(result)}`);
    error.code = result.code;
    throw error;
  }
  return result;
}

// Everyone may run the public operations; nobody but the master key may run any other.
function permissions(publicOperations) {
  const closed = ['find', 'count', 'get', 'create', 'update', 'delete', 'addField'];
  const granted = Object.fromEntries(closed.map(operation => [operation, {}]));
  for (const operation of publicOperations) granted[operation] = { '*': true };
  return { ...granted, protectedFields: { '*': [] } };
}

async function setUpClass(className, { fields, public: publicOperations }) {
  const classLevelPermissions = permissions(publicOperations);
  const wanted = Object.fromEntries(Object.entries(fields).map(([name, type]) => [name, { type }]));
  try {
    await schemaRequest('POST', className, { className, fields: wanted, classLevelPermissions });
    return;
  } catch (error) {
    if (error.code !== kAlreadyExists) throw error;
  }
  const existing = (await schemaRequest('GET', className)).fields;
  const missing = {};
  for (const [name, field] of Object.entries(wanted)) {
    if (!existing[name]) missing[name] = field;
    else if (existing[name].type !== field.type)
      throw new Error(`${className}.${name} is a ${existing[name].type}; the panel sends a ${field.type}`);
  }
  await schemaRequest('PUT', className, { fields: missing, classLevelPermissions });
}

await waitUntilHealthy(60);
for (const [className, setUp] of Object.entries(classes)) await setUpClass(className, setUp);
for (const className of builtInClasses) await setUpClass(className, { fields: {}, public: [] });
