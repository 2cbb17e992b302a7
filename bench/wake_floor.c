/* The cheapest program that wakes as a BLOXEN game at speed 0 does: every 10 timer ticks (about
   0.55 s) one ppoll on its input and a pipe, as the terminal host's, then one short write to the
   terminal, as a fall step's frame. The terminal benchmark runs it beside BLOXEN and vitetris to
   show what those wake-ups cost by themselves. */
#define _GNU_SOURCE
#include <poll.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

int main(void) {
    int wake[2];
    if (pipe(wake) != 0) return 1;
    for (int row = 0;; row = (row + 1) % 20) {
        struct pollfd fds[2] = {{0, POLLIN, 0}, {wake[0], POLLIN, 0}};
        const struct timespec fallStep = {0, 549254000};
        if (ppoll(fds, 2, &fallStep, NULL) < 0) return 1;
        char frame[32];
        const int length = snprintf(frame, sizeof frame, "\x1b[%d;40H\x1b[31m##\x1b[0m", row + 2);
        if (write(1, frame, (size_t)length) != length) return 1;
    }
}
