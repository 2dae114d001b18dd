// Keeps a page of the public site live: every 5 seconds it asks the server for the
// page's <main> alone (?part=main) with the ETag it has, and swaps the new one in
// when the server says it changed (200; 304 when not). The page works without it.
(function () {
  'use strict';
  var main = document.getElementById('main');
  if (!main || !main.hasAttribute('data-live') || !window.fetch) return;
  var seconds = parseInt(main.getAttribute('data-live'), 10) || 5;
  // The server names the ETag of this very <main>: the first poll is a 304 unless it changed.
  var etag = main.getAttribute('data-etag');
  var state = document.getElementById('live-state');
  var busy = false;

  function show(text) {
    if (state) state.textContent = text;
  }

  function poll() {
    if (busy || document.hidden) return;
    busy = true;
    var headers = {};
    if (etag) headers['If-None-Match'] = etag;
    fetch(location.pathname + '?part=main', { headers: headers, cache: 'no-store', credentials: 'omit' })
      .then(function (response) {
        if (response.status === 304) return null;
        if (!response.ok) throw new Error(String(response.status));
        etag = response.headers.get('ETag');
        return response.text();
      })
      .then(function (html) {
        show('5초마다 새 결과를 불러옵니다. 마지막 확인 ' + new Date().toLocaleTimeString('ko-KR'));
        if (html === null) return;
        var template = document.createElement('template');
        template.innerHTML = html;
        var fresh = template.content.querySelector('main');
        var current = document.getElementById('main');
        if (!fresh || !current) return;
        var x = window.scrollX, y = window.scrollY;
        current.replaceWith(fresh);
        window.scrollTo(x, y);
      })
      .catch(function () {
        show('연결이 끊겼습니다. 다시 시도하는 중입니다.');
      })
      .then(function () {
        busy = false;
      });
  }

  setInterval(poll, seconds * 1000);
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden) poll();
  });
})();
