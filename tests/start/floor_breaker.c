/* Asks the C library for getrandom, new in glibc 2.25: above every ARM
 * family's floor, so the guard must refuse it. */
#include <stdio.h>
#include <sys/random.h>

int main(void)
{
    unsigned char byte;
    printf("%d\n", (int)getrandom(&byte, 1, 0));
    return 0;
}
