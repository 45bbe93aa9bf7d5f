#!/usr/bin/perl
# Packs a readable effect description ("name = value" lines, '#' comments)
# into the 136-byte parameter block the player reads.
# Usage: effect_pack.pl SOURCE.txt OUTPUT
use strict;
use warnings;

# Field order and encoding of the block: l = int32, f = float32,
# L = uint32 (colours), b = one byte followed by three unused bytes.
my @fields = (
  [start_frame => 'l'], [end_frame => 'l'], [reserved => 'l'], [draw_fx => 'l'],
  [emission_rate => 'l'], [emission_duration => 'f'], [life_a => 'f'], [life_b => 'f'],
  [direction => 'f'], [spread => 'f'], [follow_movement => 'b'],
  [speed_a => 'f'], [speed_b => 'f'], [gravity_a => 'f'], [gravity_b => 'f'],
  [radial_a => 'f'], [radial_b => 'f'], [tangential_a => 'f'], [tangential_b => 'f'],
  [size_start => 'f'], [size_mid => 'f'], [size_end => 'f'], [size_variation => 'f'],
  [spin_start => 'f'], [spin_mid => 'f'], [spin_end => 'f'], [spin_variation => 'f'],
  [colour_start => 'L'], [colour_mid => 'L'], [colour_end => 'L'],
  [colour_variation => 'f'], [alpha_variation => 'f'], [mid_life_fraction => 'f'],
  [oldest_on_top => 'b'],
);
my %known = map { $_->[0] => 1 } @fields;

my ($source, $output) = @ARGV;
die "usage: $0 SOURCE OUTPUT\n" unless defined $output;
open(my $in, '<', $source) or die "$source: $!\n";
my %value;
while (my $line = <$in>) {
  $line =~ s/#.*//;
  next unless $line =~ /\S/;
  my ($name, $v) = $line =~ /^\s*(\w+)\s*=\s*(\S+)\s*$/
    or die "$source:$.: expected NAME = VALUE\n";
  die "$source:$.: unknown field $name\n" unless $known{$name};
  $v = hex($v) if $v =~ /^0x/i;
  $value{$name} = $v;
}
close($in);

my $block = '';
for my $f (@fields) {
  my ($name, $type) = @$f;
  my $v = $value{$name} // 0;
  if ($type eq 'l') { $block .= pack('l<', $v) }
  elsif ($type eq 'L') { $block .= pack('L<', $v) }
  elsif ($type eq 'f') { $block .= pack('f<', $v) }
  else { $block .= pack('C x3', $v ? 1 : 0) }
}
die "block is " . length($block) . " bytes, not 136\n" unless length($block) == 136;
open(my $out, '>:raw', $output) or die "$output: $!\n";
print $out $block;
close($out);
