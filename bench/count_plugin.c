/* A qemu TCG plugin that counts the guest instructions executed between
 * the entries of two marker functions, summed over every such stretch.
 * Usage: qemu-arm -plugin ./libcount_plugin.so,start=0xADDR,stop=0xADDR ...
 * Without start and stop it counts the whole run, from the process start
 * (the loader included) to its end. Prints "instructions N stretches M" on
 * exit. Declares the few calls of
 * qemu's plugin interface it uses (version 1, as in qemu 7.2), since Debian
 * ships no header for it. */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
struct qemu_plugin_tb;
typedef struct qemu_info_t qemu_info_t;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id,
                                           void (*cb)(qemu_plugin_id_t, struct qemu_plugin_tb *));
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb *tb, void (*cb)(unsigned int, void *),
                                          enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb *tb, enum qemu_plugin_op op, void *ptr,
                                              uint64_t imm);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
uint64_t qemu_plugin_tb_vaddr(const struct qemu_plugin_tb *tb);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, void (*cb)(qemu_plugin_id_t, void *), void *userdata);
void qemu_plugin_outs(const char *string);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

static uint64_t executed, stretch_start, counted, stretches;
static uint64_t start_addr, stop_addr;
static int counting_all;

static void at_start(unsigned int vcpu, void *data)
{
    (void)vcpu, (void)data;
    stretch_start = executed;
}

static void at_stop(unsigned int vcpu, void *data)
{
    (void)vcpu, (void)data;
    counted += executed - stretch_start;
    stretches++;
}

static void on_translate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb)
{
    (void)id;
    uint64_t pc = qemu_plugin_tb_vaddr(tb) & ~1ull; /* Thumb code has bit 0 set in its symbols */
    if (pc == start_addr)
        qemu_plugin_register_vcpu_tb_exec_cb(tb, at_start, QEMU_PLUGIN_CB_NO_REGS, NULL);
    if (pc == stop_addr)
        qemu_plugin_register_vcpu_tb_exec_cb(tb, at_stop, QEMU_PLUGIN_CB_NO_REGS, NULL);
    qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &executed, qemu_plugin_tb_n_insns(tb));
}

static void report(qemu_plugin_id_t id, void *data)
{
    (void)id, (void)data;
    if (counting_all)
        counted = executed, stretches = 1;
    char line[96];
    snprintf(line, sizeof line, "instructions %" PRIu64 " stretches %" PRIu64 "\n", counted, stretches);
    qemu_plugin_outs(line);
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info,
                                                               int argc, char **argv)
{
    (void)info;
    for (int i = 0; i < argc; i++) {
        if (strncmp(argv[i], "start=", 6) == 0)
            start_addr = strtoull(argv[i] + 6, NULL, 0) & ~1ull;
        else if (strncmp(argv[i], "stop=", 5) == 0)
            stop_addr = strtoull(argv[i] + 5, NULL, 0) & ~1ull;
    }
    if (!start_addr != !stop_addr)
        return -1;
    counting_all = !start_addr; /* no markers: the whole run, from the process start on */
    qemu_plugin_register_vcpu_tb_trans_cb(id, on_translate);
    qemu_plugin_register_atexit_cb(id, report, NULL);
    return 0;
}
