/* The cheapest program that wakes as a BLOXEN game at speed 0 does: every 10 timer ticks (about
   0.55 s) one epoll_pwait2 on its input and a pipe, as the terminal host's, then one short write
   to the terminal, as a fall step's frame. The terminal benchmark runs it beside BLOXEN and
   vitetris to show what those wake-ups cost by themselves. */
#define _GNU_SOURCE
#include <stdio.h>
#include <sys/epoll.h>
#include <time.h>
#include <unistd.h>

static int watch(int epoll, int fd) {
    struct epoll_event event = {.events = EPOLLIN, .data.fd = fd};
    return epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
}

int main(void) {
    int wake[2];
    const int epoll = epoll_create1(EPOLL_CLOEXEC);
    if (pipe(wake) != 0 || epoll < 0 || watch(epoll, 0) != 0 || watch(epoll, wake[0]) != 0)
        return 1;
    for (int row = 0;; row = (row + 1) % 20) {
        struct epoll_event events[2];
        const struct timespec fallStep = {0, 549254000};
        if (epoll_pwait2(epoll, events, 2, &fallStep, NULL) < 0) return 1;
        char frame[32];
        const int length = snprintf(frame, sizeof frame, "\x1b[%d;40H\x1b[31m##\x1b[0m", row + 2);
        if (write(1, frame, (size_t)length) != length) return 1;
    }
}
