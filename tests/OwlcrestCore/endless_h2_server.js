// An HTTPS server on 127.0.0.1 that speaks HTTP/2 (and HTTP/1.1 to a client that offers nothing else)
// and answers every request with a version file followed by filler without end. It prints its port,
// then, when a stream ends, one line "closed <protocol> <bytes the stream took>". It stops by itself:
// after `limit` bytes per stream and after a minute in all.
//
//   node endless_h2_server.js CERT.pem KEY.pem LIMIT
'use strict';
const fs = require('fs');
const http2 = require('http2');

const [certPath, keyPath, limitText] = process.argv.slice(2);
const limit = Number(limitText);
const chunk = Buffer.alloc(64 * 1024, '#');

const server = http2.createSecureServer(
    {cert: fs.readFileSync(certPath), key: fs.readFileSync(keyPath), allowHTTP1: true});
server.on('request', (request, response) => {
    let taken = 0;
    let ended = false;
    const end = () => {
        if (ended)
            return;
        ended = true;
        process.stdout.write(`closed ${request.httpVersion} ${taken}\n`);
    };
    response.on('close', end);
    response.writeHead(200, {'content-type': 'text/plain'});
    const pump = () => {
        // Counted once the stream has taken the bytes from its buffer.
        while (!ended && taken < limit) {
            taken += chunk.length;
            if (!response.write(chunk))
                return;
        }
        if (!ended && taken >= limit)
            response.end();
    };
    response.on('drain', pump);
    taken += 22;
    response.write('version: 9.0\nbuild: 1\n');
    pump();
});
server.listen(0, '127.0.0.1', () => process.stdout.write(`${server.address().port}\n`));
setTimeout(() => process.exit(0), 60000).unref();
